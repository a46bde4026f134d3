<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ApplyController</name>
    <message numerus="yes">
        <source>%n tag(s) as before</source>
        <translation>
            <numerusform>%n tag as before</numerusform>
            <numerusform>%n tags as before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This will undo the batch of %1 with %2: %n photo(s) get their names and metadata back. A photo changed since then is left as it is.</source>
        <translation>
            <numerusform>This will undo the batch of %1 with %2: %n photo gets its name and metadata back. A photo changed since then is left as it is.</numerusform>
            <numerusform>This will undo the batch of %1 with %2: %n photos get their names and metadata back. A photo changed since then is left as it is.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Undo: %1 of %n photo(s) restored.</source>
        <translation>
            <numerusform>Undo: %1 of %n photo restored.</numerusform>
            <numerusform>Undo: %1 of %n photos restored.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This will change %n photo(s) using %1 and %2.</source>
        <translation>
            <numerusform>This will change %n photo using %1 and %2.</numerusform>
            <numerusform>This will change %n photos using %1 and %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All existing metadata of these %n photo(s), including date taken and camera data, will be removed.</source>
        <translation>
            <numerusform>All existing metadata of this photo, including date taken and camera data, will be removed.</numerusform>
            <numerusform>All existing metadata of these %n photos, including date taken and camera data, will be removed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Titles, descriptions, keywords, credits and all other descriptive metadata of these %n photo(s) will be removed; date taken, camera, lens, exposure, location and orientation are kept.</source>
        <translation>
            <numerusform>Titles, descriptions, keywords, credits and all other descriptive metadata of this photo will be removed; date taken, camera, lens, exposure, location and orientation are kept.</numerusform>
            <numerusform>Titles, descriptions, keywords, credits and all other descriptive metadata of these %n photos will be removed; date taken, camera, lens, exposure, location and orientation are kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n photo(s) done (%2).</source>
        <translation>
            <numerusform>Cancelled: %1 of %n photo done (%2).</numerusform>
            <numerusform>Cancelled: %1 of %n photos done (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Processed %n photo(s): %1.</source>
        <translation>
            <numerusform>Processed %n photo: %1.</numerusform>
            <numerusform>Processed %n photos: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Completed with %n warning(s).</source>
        <translation>
            <numerusform>Completed with %n warning.</numerusform>
            <numerusform>Completed with %n warnings.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ApplyFlowModel</name>
    <message numerus="yes">
        <source>%n selected · choose a naming convention</source>
        <translation>
            <numerusform>%n selected · choose a naming convention</numerusform>
            <numerusform>%n selected · choose a naming convention</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected · %1</source>
        <translation>
            <numerusform>%n selected · %1</numerusform>
            <numerusform>%n selected · %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+ %n more file(s)</source>
        <translation>
            <numerusform>+ %n more file</numerusform>
            <numerusform>+ %n more files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) ready</source>
        <translation>
            <numerusform>%n photo ready</numerusform>
            <numerusform>%n photos ready</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected · choose a metadata template</source>
        <translation>
            <numerusform>%n selected · choose a metadata template</numerusform>
            <numerusform>%n selected · choose a metadata template</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected · choose a template and a naming convention</source>
        <translation>
            <numerusform>%n selected · choose a template and a naming convention</numerusform>
            <numerusform>%n selected · choose a template and a naming convention</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchHistory</name>
    <message numerus="yes">
        <source>Undo: %n photo(s) restored.</source>
        <translation>
            <numerusform>Undo: %n photo restored.</numerusform>
            <numerusform>Undo: %n photos restored.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchHistoryListModel</name>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CodeReplacementsModel</name>
    <message numerus="yes">
        <source>%n code(s)</source>
        <translation>
            <numerusform>%n code</numerusform>
            <numerusform>%n codes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message numerus="yes">
        <source>Completed with %n warning(s).</source>
        <translation>
            <numerusform>Completed with %n warning.</numerusform>
            <numerusform>Completed with %n warnings.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Processed %n photo(s): %1 metadata write(s), %2 rename(s).</source>
        <translation>
            <numerusform>Processed %n photo: %1 metadata write(s), %2 rename(s).</numerusform>
            <numerusform>Processed %n photos: %1 metadata write(s), %2 rename(s).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n photo(s).</source>
        <translation>
            <numerusform>Restored %n photo.</numerusform>
            <numerusform>Restored %n photos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n photo(s) of batch %1.</source>
        <translation>
            <numerusform>Restored %n photo of batch %1.</numerusform>
            <numerusform>Restored %n photos of batch %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GeotagDialogModel</name>
    <message numerus="yes">
        <source>%n photo(s) selected.</source>
        <translation>
            <numerusform>%n photo selected.</numerusform>
            <numerusform>%n photos selected.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n photo(s) get a position.</source>
        <translation>
            <numerusform>%1 of %n photo gets a position.</numerusform>
            <numerusform>%1 of %n photos get a position.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeywordList</name>
    <message numerus="yes">
        <source>indented with spaces instead of tabs; every %n space(s) read as one level</source>
        <translation>
            <numerusform>indented with spaces instead of tabs; every space read as one level</numerusform>
            <numerusform>indented with spaces instead of tabs; every %n spaces read as one level</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeywordListModel</name>
    <message numerus="yes">
        <source>%n keyword(s)</source>
        <translation>
            <numerusform>%n keyword</numerusform>
            <numerusform>%n keywords</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n keyword(s) added</source>
        <translation>
            <numerusform>%n keyword added</numerusform>
            <numerusform>%n keywords added</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LibraryCard</name>
    <message numerus="yes">
        <source>%n metadata field(s)</source>
        <translation>
            <numerusform>%n metadata field</numerusform>
            <numerusform>%n metadata fields</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LibraryKind</name>
    <message numerus="yes">
        <source>%n metadata templates imported</source>
        <translation>
            <numerusform>%n metadata template imported</numerusform>
            <numerusform>%n metadata templates imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rename rules imported</source>
        <translation>
            <numerusform>%n rename rule imported</numerusform>
            <numerusform>%n rename rules imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n skipped)</source>
        <translation>
            <numerusform>%1 (%n skipped)</numerusform>
            <numerusform>%1 (%n skipped)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LibraryScreenModel</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MetadataPanelModel</name>
    <message numerus="yes">
        <source>%n photos selected</source>
        <translation>
            <numerusform>%n photo selected</numerusform>
            <numerusform>%n photos selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreenModel</name>
    <message numerus="yes">
        <source>Last %n error(s)</source>
        <translation>
            <numerusform>Last error</numerusform>
            <numerusform>Last %n errors</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TemplateEditorModel</name>
    <message numerus="yes">
        <source>%n field(s) will be written.</source>
        <translation>
            <numerusform>%n field will be written.</numerusform>
            <numerusform>%n fields will be written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeShiftDialogModel</name>
    <message numerus="yes">
        <source>%n photo(s) selected.</source>
        <translation>
            <numerusform>%n photo selected.</numerusform>
            <numerusform>%n photos selected.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n photo(s) change.</source>
        <translation>
            <numerusform>%1 of %n photo changes.</numerusform>
            <numerusform>%1 of %n photos change.</numerusform>
        </translation>
    </message>
</context>
</TS>
