/*
 * Runs one apply flow from start to finish on two real photos, first with the confirmation refused
 * and then with it accepted. The template and the rule are saved to storage and read back through
 * the catalog, whose ids the flow is given. Scripted dialogs take the user's place, and the result
 * is checked in the folder, in the photo's tags, in the workspace state and in the messages shown.
 */
#include "app/app_services.h"
#include "features/library/application/library_catalog_controller.h"
#include "features/main/presentation/apply_flow_model.h"
#include "features/photo_browser/application/photo_browser_controller.h"
#include "features/settings/application/app_settings_controller.h"
#include "services/rename_convention_storage_service.h"
#include "services/template_storage_service.h"
#include "state/providers.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using testing_support::awaitTask;

namespace {

// Answers the confirmation as told and records what the flow showed.
class ScriptedDialogs final : public ApplyFlowDialogs {
public:
    // Answers at once with whatever `answer` holds at that moment, so the test sets it before each
    // run.
    QCoro::Task<ApplyConfirmationAnswer> confirmApply(ApplyConfirmationRequest request) override
    {
        confirmations << request;
        co_return answer;
    }
    QCoro::Task<void> showWarnings(QString joined) override
    {
        warnings << joined;
        co_return;
    }
    // Keeps only the text, which is all the test compares.
    void showMessage(TransientMessage message) override { messages << message.text; }

    ApplyConfirmationAnswer answer;
    QList<ApplyConfirmationRequest> confirmations;
    QStringList warnings;
    QStringList messages;
};

} // namespace

// The whole apply flow on real photos with the real exiftool: confirmation, batch, renamed
// files back in the workspace, summary message.
class ApplyRunTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedBatchRenamesAndWritesPhotos()
    {
        TestPlatform platform;
        ServiceContainer container(platform.platform());
        // The flow below is constructed without a container, so the services are installed before
        // it exists.
        AppServices::install(&container);
        auto& photos = container.read(photoBrowserControllerProvider);
        const QString folder = platform.root.path() + "/photos";
        awaitTask(photos.addPaths({testing_support::writePhoto(folder, "a.jpg"),
                                   testing_support::writePhoto(folder, "b.jpg")}));
        MetadataTemplate holiday;
        holiday.name = "Holiday";
        holiday.fields["XMP.Title"] = "Harbour at dusk";
        awaitTask(container.read(templateStorageServiceProvider).saveTemplate(holiday, "", std::nullopt));
        RenameConvention rule;
        rule.name = "Titled";
        // With the title "Harbour at dusk" the two photos become Harbour_at_dusk_01.jpg and
        // Harbour_at_dusk_02.jpg: spaces turn into underscores and the number is padded to two
        // digits.
        rule.pattern = "{title}_{sequence:2}";
        awaitTask(container.read(renameConventionStorageServiceProvider).saveConvention(rule, "", std::nullopt));
        auto& catalog = container.read(libraryCatalogControllerProvider);
        // The ids come from the catalog's state, so it is refreshed after the saves and before
        // they are read.
        awaitTask(catalog.refresh());

        ApplyFlowModel flow;
        ScriptedDialogs dialogs;
        flow.setDialogs(&dialogs);
        flow.setEffectiveTemplateId(catalog.state().templates.value(0).id);
        flow.setEffectiveConventionId(catalog.state().conventions.value(0).id);
        photos.selectAllPhotos();

        // Refused: nothing happens to the files.
        QSignalSpy finished(&flow, &ApplyFlowModel::flowFinished);
        dialogs.answer = {.accepted = false};
        flow.applySelection();
        // A refused confirmation also emits flowFinished. The count runs on, so the accepted run
        // below waits for 2.
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(dialogs.confirmations.size(), 1);
        QVERIFY(QFileInfo::exists(folder + "/a.jpg"));

        // Accepted: both photos are written and renamed, and the workspace follows.
        dialogs.answer = {.accepted = true};
        flow.applySelection();
        // The long limit leaves time for the exiftool processes that write the tags.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 120000);
        QVERIFY(!flow.isApplying());
        // Comparing the whole listing also shows that no file with an old name and no extra copy
        // is left in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{"Harbour_at_dusk_01.jpg", "Harbour_at_dusk_02.jpg"}));
        QCOMPARE(testing_support::exifToolTag(folder + "/Harbour_at_dusk_01.jpg", "XMP-dc:Title"),
                 QStringLiteral("Harbour at dusk"));
        // The workspace entry has to point at the new path, or the next batch would look for
        // a.jpg.
        QCOMPARE(photos.state().photos.value(0).path, folder + "/Harbour_at_dusk_01.jpg");
        QVERIFY(dialogs.messages.contains("Processed 2 photo(s): 2 metadata write(s), 2 rename(s)."));
        QVERIFY(dialogs.warnings.isEmpty());
    }
};

QUILLMAR_TEST(ApplyRunTest);
#include "apply_run_test.moc"
