#pragma once

#include "models/metadata_template.h"
#include "models/rename_convention.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class TemplateStorageService;
class RenameConventionStorageService;

// The template or rename rule a command-line argument names. An argument that is the path of an
// existing file is read as one item file (the library's own form, or an exported one); any other
// argument is looked up in the library: by id, then by name, then by name in any letter case,
// taking the first match in the library's order (favourites first, then by name).
// Fails with CommandFailed naming the argument and listing what the library holds.
QCoro::Task<MetadataTemplate> findTemplate(TemplateStorageService& storage, QString nameOrFile);
QCoro::Task<RenameConvention> findConvention(RenameConventionStorageService& storage, QString nameOrFile);

// The library's rename rule with exactly this id (the settings keep the default rule by id).
QCoro::Task<std::optional<RenameConvention>> conventionWithId(RenameConventionStorageService& storage,
                                                              QString id);
