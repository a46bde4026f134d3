# Build speed: what makes a fresh build and a one-file rebuild quick, in one place.
#
# - Precompiled headers: Qt, QCoro, the JSON library and the standard headers most files include
#   are parsed once per group of targets (the core, the screens, the tests, the fuzz targets)
#   instead of once per file.
# - Tests, fuzz targets and benches are compiled with -O1 and line tables only (-g1): enough for a
#   backtrace, and a third of the time their coroutine-heavy files took at -O2 -g. The program
#   and the libraries it is made of keep the build type's flags.
# - A faster linker (mold, else lld) when one is installed.

option(QUILLMAR_PCH "Precompile the common heavy headers" ON)

# Every target compiles as position-independent code the same way (-fPIC), executables included,
# so that one precompiled header serves libraries and programs alike (GCC refuses a header
# precompiled with -fPIC in a file compiled with -fPIE). Qt asks for position-independent code
# anyway; -fPIC code links into a PIE executable as before.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_COMPILE_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})

foreach(linker mold lld)
  find_program(QUILLMAR_LINKER_${linker} ld.${linker})
  if(QUILLMAR_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    message(STATUS "Linking with ${linker}")
    break()
  endif()
endforeach()

set(QUILLMAR_PCH_CORE_HEADERS
  <algorithm> <chrono> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QVariant>
  <QCoro/QCoroTask> <QCoro/QCoroSignal>
  <nlohmann/json.hpp> <tsl/ordered_map.h>)
set(QUILLMAR_PCH_SCREEN_HEADERS ${QUILLMAR_PCH_CORE_HEADERS}
  <QQmlEngine> <QQuickItem> <QtQml/qqmlregistration.h>)
set(QUILLMAR_PCH_TEST_HEADERS ${QUILLMAR_PCH_SCREEN_HEADERS}
  <QTest> <QSignalSpy> <QTemporaryDir>)

# The compile options of tests, fuzz targets and benches (their own sources only).
set(QUILLMAR_TOOL_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O1> $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)

# quillmar_precompile(<target> CORE|SCREEN|TEST): <target> precompiles that set of headers for
# its own files.
# quillmar_precompile(<target> FROM <owner>): <target>'s files use <owner>'s precompiled headers.
# GCC uses a precompiled header only in files compiled with the same options and at least the
# same macro definitions, so each owner is the target whose definitions the others extend.
function(quillmar_precompile target how)
  if(NOT QUILLMAR_PCH)
    return()
  endif()
  if(how STREQUAL "FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${QUILLMAR_PCH_${how}_HEADERS})
  endif()
endfunction()

# quillmar_tool_target(<target>): a test, fuzz target or bench gets lighter debug information.
function(quillmar_tool_target target)
  target_compile_options(${target} PRIVATE ${QUILLMAR_TOOL_COMPILE_OPTIONS})
endfunction()
