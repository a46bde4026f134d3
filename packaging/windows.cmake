# The Windows installer: CPack with NSIS (makensis must be on PATH), built on a Windows machine:
#
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
#         -DCMAKE_PREFIX_PATH="C:/Qt/6.x/msvc2019_64;<prefix of QCoro, QuaZip, Exiv2, ...>"
#         -DQUILLMAR_EXIFTOOL_DIR=C:/tools/exiftool
#   cmake --build build
#   cd build && cpack
#
# QUILLMAR_EXIFTOOL_DIR (src/CMakeLists.txt) bundles the ExifTool Windows distribution
# ("exiftool(-k).exe" or exiftool.exe, plus its exiftool_files folder) into the program's
# resources; on first use the program unpacks it into its per-user folder and runs it from
# there. Without it the program needs an ExifTool on PATH.

# Runs windeployqt on the installed program: the Qt libraries, the platform and style plugins
# and the QML modules its screens import (found by scanning the QML sources) go beside it.
find_program(WINDEPLOYQT_EXECUTABLE windeployqt
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${Qt6_DIR}/../../../bin" REQUIRED)
install(CODE "
  execute_process(
    COMMAND \"${WINDEPLOYQT_EXECUTABLE}\"
            --qmldir \"${PROJECT_SOURCE_DIR}/src\"
            --no-translations
            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillmar-metadata.exe\"
    COMMAND_ERROR_IS_FATAL ANY)
")

# The other libraries the program loads (QCoro, QuaZip, Exiv2 and theirs), looked up in the
# bin folders of CMAKE_PREFIX_PATH; system libraries stay out.
set(QUILLMAR_RUNTIME_LIBRARY_DIRS)
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND QUILLMAR_RUNTIME_LIBRARY_DIRS "${prefix}/bin")
endforeach()
install(RUNTIME_DEPENDENCY_SET quillmar_runtime_libraries
  DIRECTORIES ${QUILLMAR_RUNTIME_LIBRARY_DIRS}
  PRE_EXCLUDE_REGEXES "api-ms-.*" "ext-ms-.*"
  POST_EXCLUDE_REGEXES ".*[Ss][Yy][Ss][Tt][Ee][Mm]32/.*\\.dll"
  DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Quillmar Metadata")
set(CPACK_NSIS_PACKAGE_NAME "Quillmar Metadata")
set(CPACK_NSIS_DISPLAY_NAME "Quillmar Metadata")
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/quillmar-metadata.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/quillmar-metadata.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\\\quillmar-metadata.exe")
set(CPACK_NSIS_URL_INFO_ABOUT https://quillmar.app/metadata/docs)
set(CPACK_NSIS_HELP_LINK https://quillmar.app/metadata/docs)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Offers to put the program's folder on PATH, so that the command line works in any console.
set(CPACK_NSIS_MODIFY_PATH ON)
# A Start menu entry and a desktop shortcut for the window program.
set(CPACK_PACKAGE_EXECUTABLES "quillmar-metadata;Quillmar Metadata")
set(CPACK_CREATE_DESKTOP_LINKS quillmar-metadata)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
