#pragma once

#include "platform/desktop_integration.h"
#include "platform/directories.h"
#include "platform/file_dialogs.h"
#include "platform/platform_values.h"
#include "platform/preferences_store.h"
#include "platform/process_runner.h"
#include "platform/resource_bundle.h"

#include <memory>

// The operating-system facilities the program uses. The container hands them to the
// services it creates; tests fill it with fakes.
struct Platform {
    std::shared_ptr<Directories> directories;
    std::shared_ptr<ResourceBundle> resources;
    std::shared_ptr<ProcessRunner> processes;
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<DesktopIntegration> desktop;
    std::shared_ptr<PreferencesStore> preferences;
    PlatformValues values = currentPlatformValues();
};

// Registers the native implementation of each facility in turn. A registration that fails is
// printed with the facility's name and replaced by a stand-in whose every call fails, so that
// start-up goes on and only the operations that need the facility report the problem.
Platform registerNativePlatform();
