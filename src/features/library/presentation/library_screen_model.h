#pragma once

#include "features/library/application/library_dialogs.h"
#include "features/library/presentation/library_card_list_model.h"
#include "features/library/presentation/library_flows.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Workflows page: which library is shown, the favourites filter, the header's labels, the
// cards, the empty state and the grid's columns; its controls start the library flows.
class LibraryScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")

    // 0: metadata templates, 1: rename rules.
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(bool favoritesOnly READ favoritesOnly WRITE setFavoritesOnly NOTIFY changed)
    // The shown library is loading: the page shows only a progress indicator.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(LibraryCardListModel* cards READ cards CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
    Q_PROPERTY(QString newButtonText READ newButtonText NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString kindIcon READ kindIcon NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString emptyButtonText READ emptyButtonText NOTIFY changed)
    // The grid: cells at most this wide, exactly this high, with this gap.
    Q_PROPERTY(int maxCardWidth MEMBER maxCardWidth CONSTANT)
    Q_PROPERTY(int cardHeight MEMBER cardHeight CONSTANT)
    Q_PROPERTY(int cardGap MEMBER cardGap CONSTANT)

public:
    static constexpr int maxCardWidth = 440;
    static constexpr int cardHeight = 164;
    static constexpr int cardGap = 12;

    LibraryScreenModel(TemplateLibraryController& templates, RenameLibraryController& conventions,
                       AppSettingsController& settings, ImportExportService& importExport,
                       LibraryStorage& templateStorage, LibraryStorage& conventionStorage,
                       LibraryDialogs& dialogs, QObject* parent = nullptr);

    int kind() const { return int(kind_); }
    void setKind(int kind);
    bool favoritesOnly() const { return favoritesOnly_; }
    void setFavoritesOnly(bool on);
    bool isLoading() const;
    LibraryCardListModel* cards() { return &cards_; }
    QString countText() const;
    QString searchHint() const;
    QString newButtonText() const;
    bool isEmpty() const { return cards_.rowCount() == 0; }
    QString kindIcon() const;
    QString emptyTitle() const;
    QString emptyText() const;
    QString emptyButtonText() const;

    // Columns of the grid for the available width: as few as keep every cell at most
    // maxCardWidth wide, at least one.
    Q_INVOKABLE static int columnsFor(double width);
    Q_INVOKABLE static double cellWidthFor(double width);

    // The search text as typed, for the shown kind's list only.
    Q_INVOKABLE void setSearchQuery(const QString& query);
    // Reloads the shown kind's list.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void createNew();
    // A card's menu entry: "edit", "duplicate", "export", "setDefault" or "delete".
    Q_INVOKABLE void runAction(const QString& itemKey, const QString& action);
    Q_INVOKABLE void toggleFavorite(const QString& itemKey);
    Q_INVOKABLE void importItems();
    Q_INVOKABLE void exportAll();

    // The operations as tasks, for tests and for callers that wait.
    QCoro::Task<void> actionTask(QString itemKey, QString action);
    QCoro::Task<void> toggleFavoriteTask(QString itemKey);
    QCoro::Task<void> importTask();
    QCoro::Task<void> exportAllTask();

signals:
    void changed();

private:
    void rebuild();
    // Starts a flow; a failure becomes a message instead of being lost.
    void start(QCoro::Task<void> task);
    template <typename Record> QCoro::Task<void> runOn(Record item, QString action);
    template <typename Record>
    std::optional<Record> find(const QList<Record>& items, const QString& key) const;

    TemplateLibraryController& templates_;
    RenameLibraryController& conventions_;
    AppSettingsController& settings_;
    LibraryDialogs& dialogs_;
    LibraryFlows flows_;
    WorkflowKind kind_ = WorkflowKind::metadata;
    bool favoritesOnly_ = false;
    LibraryCardListModel cards_;
};
