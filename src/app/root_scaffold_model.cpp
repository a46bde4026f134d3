/*
 * Keeps the shell's current destination and supplies its labels, keys and icons as parallel lists,
 * so one index must mean the same destination in all three.
 */
#include "app/root_scaffold_model.h"

RootScaffoldModel::RootScaffoldModel(QObject* parent) : QObject(parent) {}

void RootScaffoldModel::setCurrentIndex(int index)
{
    // An unchanged index returns too, so bindings are not evaluated again for nothing.
    if (index < mainDestination || index > settingsDestination || index == currentIndex_)
        return;
    currentIndex_ = index;
    emit currentIndexChanged();
}

QStringList RootScaffoldModel::labels() const
{
    return {tr("Main"), tr("Workflows"), tr("Settings")};
}

QStringList RootScaffoldModel::keys() const
{
    return {QStringLiteral("Main"), QStringLiteral("Workflows"), QStringLiteral("Settings")};
}

QStringList RootScaffoldModel::icons() const
{
    return {QStringLiteral("photo_library"), QStringLiteral("hub"), QStringLiteral("settings")};
}
