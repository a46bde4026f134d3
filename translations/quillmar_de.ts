<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ApplyBar</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Undo last batch</source>
        <translation>Letzten Stapel rückgängig machen</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>ApplyConfirmDialog</name>
    <message>
        <source>Confirm Apply</source>
        <translation>Anwenden bestätigen</translation>
    </message>
    <message>
        <source>Values to write</source>
        <translation>Zu schreibende Werte</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Geschrieben in %1</translation>
    </message>
    <message>
        <source>New names</source>
        <translation>Neue Namen</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>ApplyController</name>
    <message>
        <source>Wait until the metadata of every photo has been read.</source>
        <translation>Warten Sie, bis die Metadaten aller Fotos gelesen sind.</translation>
    </message>
    <message>
        <source>all metadata as before</source>
        <translation>alle Metadaten wie zuvor</translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) as before</source>
        <translation>
            <numerusform>%n Tag wie zuvor</numerusform>
            <numerusform>%n Tags wie zuvor</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This will undo the batch of %1 with %2: %n photo(s) get their names and metadata back. A photo changed since then is left as it is.</source>
        <translation>
            <numerusform>Dies macht den Stapel vom %1 mit %2 rückgängig: %n Foto erhält Namen und Metadaten zurück. Ein seitdem geändertes Foto bleibt, wie es ist.</numerusform>
            <numerusform>Dies macht den Stapel vom %1 mit %2 rückgängig: %n Fotos erhalten Namen und Metadaten zurück. Ein seitdem geändertes Foto bleibt, wie es ist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This will change %n photo(s) using %1 and %2.</source>
        <translation>
            <numerusform>Dies ändert %n Foto mit %1 und %2.</numerusform>
            <numerusform>Dies ändert %n Fotos mit %1 und %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message numerus="yes">
        <source>All existing metadata of these %n photo(s), including date taken and camera data, will be removed.</source>
        <translation>
            <numerusform>Alle vorhandenen Metadaten dieses Fotos, auch Aufnahmedatum und Kameradaten, werden entfernt.</numerusform>
            <numerusform>Alle vorhandenen Metadaten dieser %n Fotos, auch Aufnahmedatum und Kameradaten, werden entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove all metadata and apply</source>
        <translation>Alle Metadaten entfernen und anwenden</translation>
    </message>
    <message numerus="yes">
        <source>Undo: %1 of %n photo(s) restored.</source>
        <translation>
            <numerusform>Rückgängig: %1 von %n Foto wiederhergestellt.</numerusform>
            <numerusform>Rückgängig: %1 von %n Fotos wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 metadata write(s), %2 rename(s)</source>
        <translation>%1 Metadaten geschrieben, %2 umbenannt</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n photo(s) done (%2).</source>
        <translation>
            <numerusform>Abgebrochen: %1 von %n Foto erledigt (%2).</numerusform>
            <numerusform>Abgebrochen: %1 von %n Fotos erledigt (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Processed %n photo(s): %1.</source>
        <translation>
            <numerusform>%n Foto verarbeitet: %1.</numerusform>
            <numerusform>%n Fotos verarbeitet: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Completed with warning(s). Details are saved in Settings.</source>
        <translation>Mit Warnungen abgeschlossen. Die Einzelheiten stehen in den Einstellungen.</translation>
    </message>
    <message numerus="yes">
        <source>Completed with %n warning(s).</source>
        <translation>
            <numerusform>Mit %n Warnung abgeschlossen.</numerusform>
            <numerusform>Mit %n Warnungen abgeschlossen.</numerusform>
        </translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message numerus="yes">
        <source>Titles, descriptions, keywords, credits and all other descriptive metadata of these %n photo(s) will be removed; date taken, camera, lens, exposure, location and orientation are kept.</source>
        <translation>
            <numerusform>Titel, Beschreibung, Stichwörter, Urheberangaben und alle anderen beschreibenden Metadaten dieses Fotos werden entfernt; Aufnahmedatum, Kamera, Objektiv, Belichtung, Ort und Ausrichtung bleiben erhalten.</numerusform>
            <numerusform>Titel, Beschreibungen, Stichwörter, Urheberangaben und alle anderen beschreibenden Metadaten dieser %n Fotos werden entfernt; Aufnahmedatum, Kamera, Objektiv, Belichtung, Ort und Ausrichtung bleiben erhalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove descriptive metadata and apply</source>
        <translation>Beschreibende Metadaten entfernen und anwenden</translation>
    </message>
</context>
<context>
    <name>ApplyFlowModel</name>
    <message>
        <source>Select photos to preview names</source>
        <translation>Fotos auswählen, um die Namen vorab zu sehen</translation>
    </message>
    <message numerus="yes">
        <source>%n selected · choose a naming convention</source>
        <translation>
            <numerusform>%n ausgewählt · Umbenennungsregel wählen</numerusform>
            <numerusform>%n ausgewählt · Umbenennungsregel wählen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected · %1</source>
        <translation>
            <numerusform>%n ausgewählt · %1</numerusform>
            <numerusform>%n ausgewählt · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message numerus="yes">
        <source>+ %n more file(s)</source>
        <translation>
            <numerusform>+ %n weitere Datei</numerusform>
            <numerusform>+ %n weitere Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling after this photo...</source>
        <translation>Abbruch nach diesem Foto …</translation>
    </message>
    <message>
        <source>Applying changes...</source>
        <translation>Änderungen werden angewendet …</translation>
    </message>
    <message>
        <source>Reading metadata %L1 of %L2</source>
        <translation>Metadaten werden gelesen: %L1 von %L2</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) ready</source>
        <translation>
            <numerusform>%n Foto bereit</numerusform>
            <numerusform>%n Fotos bereit</numerusform>
        </translation>
    </message>
    <message>
        <source>Select photos, a template, and a naming convention.</source>
        <translation>Wählen Sie Fotos, eine Vorlage und eine Umbenennungsregel.</translation>
    </message>
    <message>
        <source>%L1 of %L2</source>
        <translation>%L1 von %L2</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Undoing...</source>
        <translation>Wird rückgängig gemacht …</translation>
    </message>
    <message>
        <source>Applying...</source>
        <translation>Wird angewendet …</translation>
    </message>
    <message numerus="yes">
        <source>%n selected · choose a metadata template</source>
        <translation>
            <numerusform>%n ausgewählt · Metadatenvorlage wählen</numerusform>
            <numerusform>%n ausgewählt · Metadatenvorlage wählen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected · choose a template and a naming convention</source>
        <translation>
            <numerusform>%n ausgewählt · Vorlage und Umbenennungsregel wählen</numerusform>
            <numerusform>%n ausgewählt · Vorlage und Umbenennungsregel wählen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ApplyPreview</name>
    <message>
        <source>reading...</source>
        <translation>wird gelesen …</translation>
    </message>
    <message>
        <source>metadata not read yet</source>
        <translation>Metadaten noch nicht gelesen</translation>
    </message>
    <message>
        <source>with %1</source>
        <translation>mit %1</translation>
    </message>
</context>
<context>
    <name>ApplyQmlDialogs</name>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Warnings copied to clipboard.</source>
        <translation>Warnungen in die Zwischenablage kopiert.</translation>
    </message>
</context>
<context>
    <name>ApplyWarningsDialog</name>
    <message>
        <source>Apply warnings</source>
        <translation>Warnungen beim Anwenden</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Alle kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>BatchDescription</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>BatchHistory</name>
    <message>
        <source>The batch journal cannot be read: %1</source>
        <translation>Das Stapeljournal kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Could not keep them: %1</source>
        <translation>Konnte sie nicht behalten: %1</translation>
    </message>
    <message>
        <source>Kept as they are. History can still undo them.</source>
        <translation>Unverändert behalten. Im Verlauf lassen sie sich weiterhin rückgängig machen.</translation>
    </message>
    <message>
        <source>Could not undo them: %1</source>
        <translation>Konnte sie nicht rückgängig machen: %1</translation>
    </message>
    <message numerus="yes">
        <source>Undo: %n photo(s) restored.</source>
        <translation>
            <numerusform>Rückgängig: %n Foto wiederhergestellt.</numerusform>
            <numerusform>Rückgängig: %n Fotos wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot keep the last batch&apos;s copies: %1</source>
        <translation>Die Kopien des letzten Stapels konnten nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>Cannot keep the last batch&apos;s log: %1</source>
        <translation>Das Protokoll des letzten Stapels konnte nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>Another batch or undo is running.</source>
        <translation>Ein anderer Stapel oder ein anderes Rückgängigmachen läuft gerade.</translation>
    </message>
</context>
<context>
    <name>BatchHistoryDialog</name>
    <message>
        <source>Batch History</source>
        <translation>Stapelverlauf</translation>
    </message>
    <message>
        <source>No batch recorded yet.</source>
        <translation>Noch kein Stapel aufgezeichnet.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>BatchHistoryListModel</name>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n Foto</numerusform>
            <numerusform>%n Fotos</numerusform>
        </translation>
    </message>
    <message>
        <source>Undone</source>
        <translation>Rückgängig gemacht</translation>
    </message>
    <message>
        <source>Applied</source>
        <translation>Angewendet</translation>
    </message>
</context>
<context>
    <name>BatchHistoryModel</name>
    <message>
        <source>Finish the undo</source>
        <translation>Rückgängigmachen abschließen</translation>
    </message>
    <message>
        <source>Undo them</source>
        <translation>Rückgängig machen</translation>
    </message>
</context>
<context>
    <name>BatchRecovery</name>
    <message>
        <source>The last undo was interrupted after %1 of %2 photos.</source>
        <translation>Das letzte Rückgängigmachen wurde nach %1 von %2 Fotos unterbrochen.</translation>
    </message>
    <message>
        <source>The last batch was interrupted after %1 of %2 photos.</source>
        <translation>Der letzte Stapel wurde nach %1 von %2 Fotos unterbrochen.</translation>
    </message>
</context>
<context>
    <name>CodeReplacements</name>
    <message>
        <source>\%1\ is in the list already</source>
        <translation>\%1\ steht schon in der Liste</translation>
    </message>
    <message>
        <source>A code cannot be empty</source>
        <translation>Ein Kürzel darf nicht leer sein</translation>
    </message>
    <message>
        <source>A code cannot hold \, spaces or tabs</source>
        <translation>Ein Kürzel darf weder \ noch Leerzeichen oder Tabulatoren enthalten</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text</source>
        <translation>Die Datei ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>no tab between code and text</source>
        <translation>kein Tabulator zwischen Kürzel und Text</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>CodeReplacementsDialog</name>
    <message>
        <source>Code replacements</source>
        <translation>Kürzel-Ersetzungen</translation>
    </message>
    <message>
        <source>Find a code or text</source>
        <translation>Kürzel oder Text suchen</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kürzel</translation>
    </message>
    <message>
        <source>Text it stands for</source>
        <translation>Text, für den es steht</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Import TSV</source>
        <translation>TSV importieren</translation>
    </message>
    <message>
        <source>Export TSV</source>
        <translation>TSV exportieren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Write %1 in any template value: it becomes the code&apos;s text when the template is applied.</source>
        <translation>Schreiben Sie %1 in einen beliebigen Vorlagenwert: Beim Anwenden der Vorlage wird daraus der Text des Kürzels.</translation>
    </message>
    <message>
        <source>New code</source>
        <translation>Neues Kürzel</translation>
    </message>
    <message>
        <source>Text the new code stands for</source>
        <translation>Text, für den das neue Kürzel steht</translation>
    </message>
</context>
<context>
    <name>CodeReplacementsModel</name>
    <message numerus="yes">
        <source>%n code(s)</source>
        <translation>
            <numerusform>%n Kürzel</numerusform>
            <numerusform>%n Kürzel</numerusform>
        </translation>
    </message>
    <message>
        <source>Import replacements</source>
        <translation>Ersetzungen importieren</translation>
    </message>
    <message>
        <source>Tab-separated text</source>
        <translation>Tabulatorgetrennter Text</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Export replacements</source>
        <translation>Ersetzungen exportieren</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>With --dry-run: print one JSON list of {path, newName, values, emptyFields, warnings} instead of lines.</source>
        <translation>Mit --dry-run: eine JSON-Liste aus {path, newName, values, emptyFields, warnings} statt Zeilen ausgeben.</translation>
    </message>
    <message>
        <source>Tokens of rename patterns and template values (&quot;{{&quot; and &quot;}}&quot; write a brace; {a|b|&quot;text&quot;} takes the first with a value; modifiers follow &quot;&gt;&quot;; \code\ in a value is replaced from the replacements list):</source>
        <translation>Platzhalter für Umbenennungsmuster und Vorlagenwerte („{{“ und „}}“ schreiben eine Klammer; {a|b|&quot;Text&quot;} nimmt den ersten mit Wert; Modifikatoren folgen nach „&gt;“; \Kürzel\ in einem Wert wird aus der Ersetzungsliste ersetzt):</translation>
    </message>
    <message>
        <source>--json goes with --dry-run.</source>
        <translation>--json gehört zu --dry-run.</translation>
    </message>
    <message>
        <source>Corrects the capture times of the photos: DateTimeOriginal, CreateDate and the matching XMP and QuickTime dates move by one amount (sub-seconds stay), by --by or per camera (make, model and serial number) from a reference photo whose real time you give. Prints each photo&apos;s date taken now and after; the change is a batch that &quot;undo&quot; takes back.</source>
        <translation>Korrigiert die Aufnahmezeiten der Fotos: DateTimeOriginal, CreateDate und die passenden XMP- und QuickTime-Daten verschieben sich um einen Betrag (Sekundenbruchteile bleiben), mit --by oder je Kamera (Hersteller, Modell und Seriennummer) nach einem Referenzfoto, dessen tatsächliche Zeit Sie angeben. Gibt das Aufnahmedatum jedes Fotos jetzt und danach aus; die Änderung ist ein Stapel, den „undo“ zurücknimmt.</translation>
    </message>
    <message>
        <source>The amount: +1:30 (hours:minutes), -0:00:20, +2 03:00:00 (days first) or 1d2h3m4s.</source>
        <translation>Der Betrag: +1:30 (Stunden:Minuten), -0:00:20, +2 03:00:00 (Tage zuerst) oder 1d2h3m4s.</translation>
    </message>
    <message>
        <source>A photo and the real time it was taken (&quot;2024-06-01 14:03:20&quot;): every photo of its camera moves by the difference. Once per camera.</source>
        <translation>Ein Foto und seine tatsächliche Aufnahmezeit („2024-06-01 14:03:20“): Jedes Foto derselben Kamera verschiebt sich um den Unterschied. Einmal je Kamera.</translation>
    </message>
    <message>
        <source>Set the time zone (OffsetTimeOriginal and friends), such as +02:00.</source>
        <translation>Zeitzone festlegen (OffsetTimeOriginal und verwandte Tags), etwa +02:00.</translation>
    </message>
    <message>
        <source>With --zone: move the clock from the photo&apos;s zone to the new one.</source>
        <translation>Mit --zone: die Uhr von der Zone des Fotos in die neue verschieben.</translation>
    </message>
    <message>
        <source>Print the dates now and after; change nothing.</source>
        <translation>Daten jetzt und danach ausgeben; nichts ändern.</translation>
    </message>
    <message>
        <source>Shift capture times.</source>
        <translation>Aufnahmezeiten verschieben.</translation>
    </message>
    <message>
        <source>The photos to change.</source>
        <translation>Die zu ändernden Fotos.</translation>
    </message>
    <message>
        <source>Give either --by or --reference.</source>
        <translation>Geben Sie entweder --by oder --reference an.</translation>
    </message>
    <message>
        <source>Not an amount: &quot;%1&quot;.</source>
        <translation>Kein Betrag: „%1“.</translation>
    </message>
    <message>
        <source>Not PHOTO=TIME (such as a.jpg=2024-06-01 14:03:20): &quot;%1&quot;.</source>
        <translation>Nicht FOTO=ZEIT (etwa a.jpg=2024-06-01 14:03:20): „%1“.</translation>
    </message>
    <message>
        <source>Not a time zone: &quot;%1&quot; (use +02:00).</source>
        <translation>Keine Zeitzone: „%1“ (etwa +02:00).</translation>
    </message>
    <message>
        <source>--convert goes with --zone.</source>
        <translation>--convert gehört zu --zone.</translation>
    </message>
    <message>
        <source>Writes GPS positions (latitude, longitude, altitude and their references) into the photos from track logs (GPX, KML, NMEA and the other formats ExifTool reads), matched by ExifTool to each photo&apos;s date taken. Prints each photo&apos;s position or why it has none; the change is a batch that &quot;undo&quot; takes back.</source>
        <translation>Schreibt GPS-Positionen (Breite, Länge, Höhe und ihre Bezüge) aus Trackdateien (GPX, KML, NMEA und die anderen Formate, die ExifTool liest) in die Fotos, von ExifTool dem Aufnahmedatum jedes Fotos zugeordnet. Gibt die Position jedes Fotos aus oder warum es keine hat; die Änderung ist ein Stapel, den „undo“ zurücknimmt.</translation>
    </message>
    <message>
        <source>A track log; may be given again.</source>
        <translation>Eine Trackdatei; kann mehrfach angegeben werden.</translation>
    </message>
    <message>
        <source>The zone of the camera&apos;s clock, such as +02:00. Default: the photo&apos;s own (OffsetTimeOriginal), else this computer&apos;s.</source>
        <translation>Die Zeitzone der Kamerauhr, etwa +02:00. Standard: die des Fotos (OffsetTimeOriginal), sonst die dieses Computers.</translation>
    </message>
    <message>
        <source>A photo further than this from a track point gets no position: 5m, 0:10, 90s. Default: 5 minutes.</source>
        <translation>Ein Foto, das weiter als dies von einem Trackpunkt entfernt ist, erhält keine Position: 5m, 0:10, 90s. Standard: 5 Minuten.</translation>
    </message>
    <message>
        <source>Print each photo&apos;s position; change nothing.</source>
        <translation>Position jedes Fotos ausgeben; nichts ändern.</translation>
    </message>
    <message>
        <source>Geotag from track logs.</source>
        <translation>Geotagging aus Trackdateien.</translation>
    </message>
    <message>
        <source>Track file not found: %1</source>
        <translation>Trackdatei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Missing --track FILE.</source>
        <translation>--track DATEI fehlt.</translation>
    </message>
    <message>
        <source>Not a gap: &quot;%1&quot;.</source>
        <translation>Kein Abstand: „%1“.</translation>
    </message>
    <message>
        <source>No batch recorded.</source>
        <translation>Kein Stapel aufgezeichnet.</translation>
    </message>
    <message>
        <source>ID                      DATE (UTC)                PHOTOS  STATE     TEMPLATE / RULE</source>
        <translation>ID                      DATUM (UTC)               FOTOS   STATUS    VORLAGE / REGEL</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>zurück</translation>
    </message>
    <message>
        <source>applied</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>Undoing</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Run &quot;undo&quot; without --batch to answer it first.</source>
        <translation>Führen Sie zuerst „undo“ ohne --batch aus, um das zu klären.</translation>
    </message>
    <message>
        <source>Not found at its old or new name: %1</source>
        <translation>Weder unter altem noch neuem Namen gefunden: %1</translation>
    </message>
    <message>
        <source>Run &quot;undo&quot; to undo them, or apply again with --keep-interrupted to keep them as they are.</source>
        <translation>Führen Sie „undo“ aus, um sie rückgängig zu machen, oder wenden Sie mit --keep-interrupted erneut an, um sie so zu behalten.</translation>
    </message>
    <message>
        <source>Kept as they are; &quot;history&quot; lists them as a batch that can be undone.</source>
        <translation>Unverändert behalten; „history“ führt sie als Stapel, der sich rückgängig machen lässt.</translation>
    </message>
    <message>
        <source>No usable photo given.</source>
        <translation>Kein verwendbares Foto angegeben.</translation>
    </message>
    <message>
        <source>Changed %1 photo(s); batch %2 (undo with &quot;undo&quot;).</source>
        <translation>%1 Foto(s) geändert; Stapel %2 (rückgängig mit „undo“).</translation>
    </message>
    <message>
        <source>The reference photo %1 is not a usable photo.</source>
        <translation>Das Referenzfoto %1 ist kein verwendbares Foto.</translation>
    </message>
    <message>
        <source>The reference photo %1 is not among the photos.</source>
        <translation>Das Referenzfoto %1 ist nicht unter den Fotos.</translation>
    </message>
    <message>
        <source>(no date taken)</source>
        <translation>(kein Aufnahmedatum)</translation>
    </message>
    <message>
        <source> (its zone is unknown: clock kept)</source>
        <translation> (seine Zone ist unbekannt: Uhr beibehalten)</translation>
    </message>
    <message>
        <source>No photo to change.</source>
        <translation>Kein Foto zu ändern.</translation>
    </message>
    <message>
        <source>Shifting</source>
        <translation>Verschiebe</translation>
    </message>
    <message>
        <source> [taken %1]</source>
        <translation> [aufgenommen %1]</translation>
    </message>
    <message>
        <source>No photo has a position on the track.</source>
        <translation>Kein Foto hat eine Position auf dem Track.</translation>
    </message>
    <message>
        <source>Geotagging</source>
        <translation>Geotagging</translation>
    </message>
    <message numerus="yes">
        <source>Completed with %n warning(s).</source>
        <translation>
            <numerusform>Mit %n Warnung abgeschlossen.</numerusform>
            <numerusform>Mit %n Warnungen abgeschlossen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Processed %n photo(s): %1 metadata write(s), %2 rename(s).</source>
        <translation>
            <numerusform>%n Foto verarbeitet: %1 Metadaten geschrieben, %2 umbenannt.</numerusform>
            <numerusform>%n Fotos verarbeitet: %1 Metadaten geschrieben, %2 umbenannt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n photo(s).</source>
        <translation>
            <numerusform>%n Foto wiederhergestellt.</numerusform>
            <numerusform>%n Fotos wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n photo(s) of batch %1.</source>
        <translation>
            <numerusform>%n Foto aus Stapel %1 wiederhergestellt.</numerusform>
            <numerusform>%n Fotos aus Stapel %1 wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to load settings, using the defaults: %1</source>
        <translation>Einstellungen konnten nicht geladen werden, es gelten die Standardwerte: %1</translation>
    </message>
    <message>
        <source>No rename rule given and no default rename rule set in Settings: add --rule NAME_OR_FILE.</source>
        <translation>Keine Umbenennungsregel angegeben und in den Einstellungen keine Standardregel festgelegt: Fügen Sie --rule NAME_ODER_DATEI hinzu.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Nothing to do: none of the photos can be used.</source>
        <translation>Nichts zu tun: Keines der Fotos lässt sich verwenden.</translation>
    </message>
    <message>
        <source>Applying</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>The batch stopped: %1</source>
        <translation>Der Stapel wurde abgebrochen: %1</translation>
    </message>
    <message>
        <source>Undo log: %1</source>
        <translation>Protokoll zum Rückgängigmachen: %1</translation>
    </message>
    <message>
        <source>
Commands:
  read PHOTO...        Print each photo&apos;s full metadata as JSON.
  apply --template NAME_OR_FILE [--rule NAME_OR_FILE] [--mode merge|replace]
        [--dry-run [--json]] PHOTO...
                       Write a metadata template into the photos and rename them.
  history [--json]     List the recorded batches, newest first.
  undo [--batch ID] [--dry-run]
                       Undo an interrupted batch, else the newest batch (or the one
                       named), or finish an interrupted undo.
  shift (--by AMOUNT | --reference PHOTO=TIME...) [--zone ZONE [--convert]]
        [--dry-run] PHOTO...
                       Correct the capture times of the photos (an undoable batch).
  geotag --track FILE... [--zone ZONE] [--max-gap AMOUNT] [--dry-run] PHOTO...
                       Write positions from GPS track logs (an undoable batch).
Run a command with --help for its options.

Exit codes: 0 all done, 1 done with warnings, 2 bad usage or nothing could be done.
Without arguments the program opens its window.
</source>
        <translation>
Befehle:
  read FOTO...         Gibt die vollständigen Metadaten jedes Fotos als JSON aus.
  apply --template NAME_ODER_DATEI [--rule NAME_ODER_DATEI] [--mode merge|replace]
        [--dry-run [--json]] FOTO...
                       Schreibt eine Metadatenvorlage in die Fotos und benennt sie um.
  history [--json]     Listet die festgehaltenen Stapel auf, die neuesten zuerst.
  undo [--batch KENNUNG] [--dry-run]
                       Macht einen unterbrochenen Stapel rückgängig, sonst den neuesten
                       (oder den genannten), oder schließt ein unterbrochenes
                       Rückgängigmachen ab.
  shift (--by BETRAG | --reference FOTO=ZEIT...) [--zone ZONE [--convert]]
        [--dry-run] FOTO...
                       Korrigiert die Aufnahmezeiten der Fotos (ein Stapel, der sich
                       rückgängig machen lässt).
  geotag --track DATEI... [--zone ZONE] [--max-gap BETRAG] [--dry-run] FOTO...
                       Schreibt Positionen aus GPS-Trackdateien (ein Stapel, der sich
                       rückgängig machen lässt).
Die Optionen eines Befehls zeigt der Befehl mit --help.

Exit-Codes: 0 alles erledigt, 1 erledigt mit Warnungen, 2 falscher Aufruf oder nichts
ließ sich erledigen.
Ohne Argumente öffnet das Programm sein Fenster.
</translation>
    </message>
    <message>
        <source>Run &quot;%1 --help&quot; for usage.</source>
        <translation>Hinweise zum Aufruf gibt „%1 --help“.</translation>
    </message>
    <message>
        <source>Prints the full metadata of each photo as JSON: a list with one object per photo, holding &quot;path&quot; and &quot;metadata&quot; (every tag, in the order the file gives them).</source>
        <translation>Gibt die vollständigen Metadaten jedes Fotos als JSON aus: eine Liste mit einem Objekt je Foto, mit „path“ und „metadata“ (jedes Tag, in der Reihenfolge der Datei).</translation>
    </message>
    <message>
        <source>Read photo metadata.</source>
        <translation>Metadaten von Fotos lesen.</translation>
    </message>
    <message>
        <source>The photos to read.</source>
        <translation>Die zu lesenden Fotos.</translation>
    </message>
    <message>
        <source>No photo given.</source>
        <translation>Kein Foto angegeben.</translation>
    </message>
    <message>
        <source>Writes a metadata template into the photos and renames them after a rename rule, as Apply does in the window: progress and warnings on standard error, the summary on standard output, the renames in the undo log.</source>
        <translation>Schreibt eine Metadatenvorlage in die Fotos und benennt sie nach einer Umbenennungsregel um, wie „Anwenden“ im Fenster: Fortschritt und Warnungen auf der Standardfehlerausgabe, die Zusammenfassung auf der Standardausgabe, die Umbenennungen im Protokoll zum Rückgängigmachen.</translation>
    </message>
    <message>
        <source>The metadata template: its name in the library, or a template file.</source>
        <translation>Die Metadatenvorlage: ihr Name in der Bibliothek oder eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>The rename rule: its name in the library, or a rule file. Default: the default rule of the settings.</source>
        <translation>Die Umbenennungsregel: ihr Name in der Bibliothek oder eine Regeldatei. Standard: die Standardregel der Einstellungen.</translation>
    </message>
    <message>
        <source>merge: write the template over the photo&apos;s tags; replace: remove all removable metadata first; replace-descriptive: remove titles, descriptions, keywords and credits first, keep date taken, camera, lens, exposure, location and orientation. Default: the merge strategy of the settings.</source>
        <translation>merge: die Vorlage über die Tags des Fotos schreiben; replace: zuerst alle entfernbaren Metadaten entfernen; replace-descriptive: zuerst Bildtitel, Beschreibungen, Stichwörter und Urheberangaben entfernen, Aufnahmedatum, Kamera, Objektiv, Belichtung, Ort und Ausrichtung behalten. Standard: die Zusammenführung der Einstellungen.</translation>
    </message>
    <message>
        <source>Print each photo&apos;s current and new name; change nothing.</source>
        <translation>Den jetzigen und den neuen Namen jedes Fotos ausgeben; nichts ändern.</translation>
    </message>
    <message>
        <source>When the last batch was interrupted, keep the photos it changed as they are (recorded as a batch that can be undone) and go on.</source>
        <translation>Wurde der letzte Stapel unterbrochen, die von ihm geänderten Fotos so behalten (als Stapel festgehalten, der sich rückgängig machen lässt) und fortfahren.</translation>
    </message>
    <message>
        <source>Apply a template and a rename rule.</source>
        <translation>Eine Vorlage und eine Umbenennungsregel anwenden.</translation>
    </message>
    <message>
        <source>Missing --template NAME_OR_FILE.</source>
        <translation>--template NAME_ODER_DATEI fehlt.</translation>
    </message>
    <message>
        <source>Empty --rule: give a rule&apos;s name or file.</source>
        <translation>Leeres --rule: Geben Sie den Namen oder die Datei einer Regel an.</translation>
    </message>
    <message>
        <source>Unknown mode &quot;%1&quot;: use merge, replace or replace-descriptive.</source>
        <translation>Unbekannter Modus „%1“: Verwenden Sie merge, replace oder replace-descriptive.</translation>
    </message>
    <message>
        <source>Lists the recorded batches, newest first: id, date, photos, whether undone, template and rule.</source>
        <translation>Listet die festgehaltenen Stapel auf, die neuesten zuerst: Kennung, Datum, Fotos, ob rückgängig gemacht, Vorlage und Regel.</translation>
    </message>
    <message>
        <source>Print a JSON list.</source>
        <translation>Eine JSON-Liste ausgeben.</translation>
    </message>
    <message>
        <source>List the recorded batches.</source>
        <translation>Die festgehaltenen Stapel auflisten.</translation>
    </message>
    <message>
        <source>history takes no photos.</source>
        <translation>history nimmt keine Fotos.</translation>
    </message>
    <message>
        <source>Undoes a batch: the photos get their names and metadata back. Without --batch: an interrupted batch or undo first, else the newest batch not undone yet.</source>
        <translation>Macht einen Stapel rückgängig: Die Fotos erhalten ihre Namen und Metadaten zurück. Ohne --batch: zuerst einen unterbrochenen Stapel oder ein unterbrochenes Rückgängigmachen, sonst den neuesten noch nicht rückgängig gemachten Stapel.</translation>
    </message>
    <message>
        <source>The id of the batch to undo (see history).</source>
        <translation>Die Kennung des rückgängig zu machenden Stapels (siehe history).</translation>
    </message>
    <message>
        <source>Print each photo&apos;s current and restored name; change nothing.</source>
        <translation>Den jetzigen und den wiederhergestellten Namen jedes Fotos ausgeben; nichts ändern.</translation>
    </message>
    <message>
        <source>Undo a batch.</source>
        <translation>Einen Stapel rückgängig machen.</translation>
    </message>
    <message>
        <source>undo takes no photos.</source>
        <translation>undo nimmt keine Fotos.</translation>
    </message>
    <message>
        <source>Quillmar Metadata shows the metadata of photos, writes metadata templates into them and renames them after naming patterns.</source>
        <translation>Quillmar Metadata zeigt die Metadaten von Fotos, schreibt Metadatenvorlagen hinein und benennt sie nach Namensmustern um.</translation>
    </message>
    <message>
        <source>read, apply, history, undo, shift or geotag.</source>
        <translation>read, apply, history, undo, shift oder geotag.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Kein Befehl angegeben.</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;: use read, apply, history, undo, shift or geotag.</source>
        <translation>Unbekannter Befehl „%1“: Verwenden Sie read, apply, history, undo, shift oder geotag.</translation>
    </message>
    <message>
        <source>Cannot read template file %1: it does not hold a JSON object in UTF-8</source>
        <translation>Die Vorlagendatei %1 kann nicht gelesen werden: Sie enthält kein JSON-Objekt in UTF-8</translation>
    </message>
    <message>
        <source>Cannot read template file %1: %2</source>
        <translation>Die Vorlagendatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Unknown template &quot;%1&quot;: no template in the library has this name and no file has this path. %2</source>
        <translation>Unbekannte Vorlage „%1“: Keine Vorlage der Bibliothek hat diesen Namen und keine Datei diesen Pfad. %2</translation>
    </message>
    <message>
        <source>The library holds no templates.</source>
        <translation>Die Bibliothek enthält keine Vorlagen.</translation>
    </message>
    <message>
        <source>The library holds the templates %1.</source>
        <translation>Die Bibliothek enthält die Vorlagen %1.</translation>
    </message>
    <message>
        <source>Cannot read rename rule file %1: it does not hold a JSON object in UTF-8</source>
        <translation>Die Regeldatei %1 kann nicht gelesen werden: Sie enthält kein JSON-Objekt in UTF-8</translation>
    </message>
    <message>
        <source>Cannot read rename rule file %1: %2</source>
        <translation>Die Regeldatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Unknown rename rule &quot;%1&quot;: no rename rule in the library has this name and no file has this path. %2</source>
        <translation>Unbekannte Umbenennungsregel „%1“: Keine Umbenennungsregel der Bibliothek hat diesen Namen und keine Datei diesen Pfad. %2</translation>
    </message>
    <message>
        <source>The library holds no rename rules.</source>
        <translation>Die Bibliothek enthält keine Umbenennungsregeln.</translation>
    </message>
    <message>
        <source>The library holds the rename rules %1.</source>
        <translation>Die Bibliothek enthält die Umbenennungsregeln %1.</translation>
    </message>
    <message>
        <source>Not a supported photo (JPEG, PNG, HEIC, TIFF, WebP or camera RAW): %1</source>
        <translation>Kein unterstütztes Foto (JPEG, PNG, HEIC, TIFF, WebP oder Kamera-RAW): %1</translation>
    </message>
    <message>
        <source>No photo could be read.</source>
        <translation>Kein Foto ließ sich lesen.</translation>
    </message>
</context>
<context>
    <name>ConfirmDeleteDialog</name>
    <message>
        <source>Confirm delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>DryRun</name>
    <message>
        <source>File not found: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>(empty: nothing is written)</source>
        <translation>(leer: nichts wird geschrieben)</translation>
    </message>
</context>
<context>
    <name>EmptyImportPanel</name>
    <message>
        <source>Drop photos to import</source>
        <translation>Fotos zum Importieren ablegen</translation>
    </message>
    <message>
        <source>Start with photos</source>
        <translation>Mit Fotos beginnen</translation>
    </message>
    <message>
        <source>Pick Photos</source>
        <translation>Fotos wählen</translation>
    </message>
</context>
<context>
    <name>ErrorLogSection</name>
    <message>
        <source>The app keeps the last 20.</source>
        <translation>Das Programm bewahrt die letzten 20 auf.</translation>
    </message>
    <message>
        <source>No errors logged yet.</source>
        <translation>Noch keine Fehler protokolliert.</translation>
    </message>
    <message>
        <source>Copy Error Log</source>
        <translation>Fehlerprotokoll kopieren</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Protokoll leeren</translation>
    </message>
</context>
<context>
    <name>ErrorNotice</name>
    <message>
        <source>Something needs attention. Full details are saved in Settings.</source>
        <translation>Etwas braucht Ihre Aufmerksamkeit. Die Einzelheiten stehen in den Einstellungen.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>File not found: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Metadata engine unavailable. Renames will proceed, metadata writes skipped: %1</source>
        <translation>Metadaten-Werkzeug nicht verfügbar. Die Umbenennung läuft, Metadaten werden nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Could not create the sidecar %1: another file of the batch takes its name; the metadata of %2 was not written.</source>
        <translation>Die Filialdatei %1 konnte nicht angelegt werden: Eine andere Datei des Stapels trägt diesen Namen; die Metadaten von %2 wurden nicht geschrieben.</translation>
    </message>
    <message>
        <source>Could not create the sidecar %1: %2</source>
        <translation>Die Filialdatei %1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Could not write %1: permission denied</source>
        <translation>%1 konnte nicht geschrieben werden: Zugriff verweigert</translation>
    </message>
    <message>
        <source>Could not write %1: permission denied (its folder is read-only)</source>
        <translation>%1 konnte nicht geschrieben werden: Zugriff verweigert (der Ordner ist schreibgeschützt)</translation>
    </message>
    <message>
        <source>Could not record the previous metadata of %1: %2; its metadata was not written.</source>
        <translation>Die bisherigen Metadaten von %1 konnten nicht festgehalten werden: %2; die Metadaten wurden nicht geschrieben.</translation>
    </message>
    <message>
        <source>Metadata write failed for %1: %2</source>
        <translation>Schreiben der Metadaten von %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Rename failed for %1: %2</source>
        <translation>Umbenennen von %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Rename failed for %1: The new name is empty</source>
        <translation>Umbenennen von %1 fehlgeschlagen: Der neue Name ist leer</translation>
    </message>
    <message>
        <source>Could not write undo log: %1</source>
        <translation>Das Protokoll zum Rückgängigmachen konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Failed writing %1 for %2: %3</source>
        <translation>%1 konnte für %2 nicht geschrieben werden: %3</translation>
    </message>
    <message>
        <source>Invalid tag name: only letters, digits, &quot;-&quot;, &quot;_&quot; and one &quot;:&quot; between group and name are allowed, and no tag that acts on the file (the File, System and All groups, FileName, Directory, SymLink, Geotag and the like)</source>
        <translation>Ungültiger Tag-Name: Erlaubt sind nur Buchstaben, Ziffern, „-“, „_“ und ein „:“ zwischen Gruppe und Name, und kein Tag, das auf die Datei wirkt (die Gruppen File, System und All, FileName, Directory, SymLink, Geotag und ähnliche)</translation>
    </message>
    <message>
        <source>Failed reading what %1 holds before writing: %2</source>
        <translation>Vor dem Schreiben konnte nicht gelesen werden, was %1 enthält: %2</translation>
    </message>
    <message>
        <source>Failed clearing existing metadata for %1: %2</source>
        <translation>Die vorhandenen Metadaten von %1 konnten nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>Metadata clear verification failed for %1: %2</source>
        <translation>Die Prüfung nach dem Löschen der Metadaten von %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Metadata clear verification failed for %1. Still present: %2 (%n tag(s) remain).</source>
        <translation>Die Prüfung nach dem Löschen der Metadaten von %1 ist fehlgeschlagen. Noch vorhanden: %2 (%n Tag bleibt).</translation>
    </message>
    <message>
        <source>ExifTool read failed: %1</source>
        <translation>ExifTool konnte nicht lesen: %1</translation>
    </message>
    <message>
        <source>ExifTool embedded metadata read failed: %1</source>
        <translation>ExifTool konnte die eingebetteten Metadaten nicht lesen: %1</translation>
    </message>
    <message>
        <source>ExifTool output is not a JSON list</source>
        <translation>Die Ausgabe von ExifTool ist keine JSON-Liste</translation>
    </message>
    <message>
        <source>ExifTool output does not start with a JSON object</source>
        <translation>Die Ausgabe von ExifTool beginnt nicht mit einem JSON-Objekt</translation>
    </message>
    <message>
        <source>ExifTool answered for %1 of %2 photos</source>
        <translation>ExifTool hat für %1 von %2 Fotos geantwortet</translation>
    </message>
    <message>
        <source>ExifTool answered out of order for %1</source>
        <translation>ExifTool hat für %1 in falscher Reihenfolge geantwortet</translation>
    </message>
    <message>
        <source>File dialogs are not available</source>
        <translation>Dateidialoge sind nicht verfügbar</translation>
    </message>
    <message>
        <source>The documents folder is not available</source>
        <translation>Der Dokumentenordner ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Cannot list folder &apos;%1&apos;</source>
        <translation>Der Ordner „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot read file &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot delete file &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used as a file name</source>
        <translation>Der Name „%1“ kann nicht als Dateiname verwendet werden</translation>
    </message>
    <message>
        <source>Another item is already stored as &apos;%1&apos;; choose another name</source>
        <translation>Ein anderer Eintrag ist bereits als „%1“ gespeichert; wählen Sie einen anderen Namen</translation>
    </message>
    <message>
        <source>The files to import hold more than %1 MiB of JSON together</source>
        <translation>Die zu importierenden Dateien enthalten zusammen mehr als %1 MiB JSON</translation>
    </message>
    <message>
        <source>The files to import hold more than %1 JSON values together</source>
        <translation>Die zu importierenden Dateien enthalten zusammen mehr als %1 JSON-Werte</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text</source>
        <translation>%1 ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>%1 does not hold a JSON object</source>
        <translation>%1 enthält kein JSON-Objekt</translation>
    </message>
    <message>
        <source>%1 cannot be read as JSON: %2</source>
        <translation>%1 kann nicht als JSON gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file is not a readable ZIP archive</source>
        <translation>Die Datei ist kein lesbares ZIP-Archiv</translation>
    </message>
    <message>
        <source>The ZIP archive is damaged</source>
        <translation>Das ZIP-Archiv ist beschädigt</translation>
    </message>
    <message>
        <source>The ZIP archive&apos;s directory is damaged</source>
        <translation>Das Inhaltsverzeichnis des ZIP-Archivs ist beschädigt</translation>
    </message>
    <message>
        <source>Could not open &apos;%1&apos; in the ZIP archive</source>
        <translation>„%1“ im ZIP-Archiv konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos; in the ZIP archive</source>
        <translation>„%1“ im ZIP-Archiv konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in the ZIP archive is damaged</source>
        <translation>„%1“ im ZIP-Archiv ist beschädigt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in the ZIP archive is larger than %2</source>
        <translation>„%1“ im ZIP-Archiv ist größer als %2</translation>
    </message>
    <message>
        <source>The ZIP archive&apos;s entries are larger than %1 together</source>
        <translation>Die Einträge des ZIP-Archivs sind zusammen größer als %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in the ZIP archive is compressed with method %2; only stored and Deflate entries can be read</source>
        <translation>„%1“ im ZIP-Archiv ist mit Verfahren %2 komprimiert; nur ungepackte und Deflate-Einträge können gelesen werden</translation>
    </message>
    <message>
        <source>Could not create the ZIP archive</source>
        <translation>Das ZIP-Archiv konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could not add &apos;%1&apos; to the ZIP archive</source>
        <translation>„%1“ konnte dem ZIP-Archiv nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>Could not finish the ZIP archive</source>
        <translation>Das ZIP-Archiv konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>Could not add %1: its path is not valid UTF-8 text; rename the file or its folder to add it</source>
        <translation>%1 konnte nicht hinzugefügt werden: Der Pfad ist kein gültiger UTF-8-Text; benennen Sie die Datei oder ihren Ordner um, um sie hinzuzufügen</translation>
    </message>
    <message>
        <source>Could not open photo picker: %1</source>
        <translation>Die Fotoauswahl konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Failed to read metadata for %1: %2</source>
        <translation>Die Metadaten von %1 konnten nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Failed to preload data: %1</source>
        <translation>Die Daten konnten nicht vorab geladen werden: %1</translation>
    </message>
    <message>
        <source>Bad state: %1</source>
        <translation>Unerwarteter Zustand: %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Could not record the previous metadata of %1: %2; it was not changed.</source>
        <translation>Die bisherigen Metadaten von %1 konnten nicht festgehalten werden: %2; das Foto wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Metadata write failed for %1: nothing was written</source>
        <translation>Schreiben der Metadaten von %1 fehlgeschlagen: Es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>There is no batch to undo.</source>
        <translation>Es gibt keinen Stapel, der sich rückgängig machen lässt.</translation>
    </message>
    <message>
        <source>There is no batch to undo. The undo log could not be read: %1</source>
        <translation>Es gibt keinen Stapel, der sich rückgängig machen lässt. Das Protokoll zum Rückgängigmachen konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>There is no batch with the id %1.</source>
        <translation>Es gibt keinen Stapel mit der Kennung %1.</translation>
    </message>
    <message>
        <source>The last batch was already undone.</source>
        <translation>Der letzte Stapel wurde bereits rückgängig gemacht.</translation>
    </message>
    <message>
        <source>This batch was already undone.</source>
        <translation>Dieser Stapel wurde bereits rückgängig gemacht.</translation>
    </message>
    <message>
        <source>This batch changed no photo.</source>
        <translation>Dieser Stapel hat kein Foto geändert.</translation>
    </message>
    <message>
        <source>A newer batch (%1) changed %2 after this one: undo that batch first.</source>
        <translation>Ein neuerer Stapel (%1) hat %2 danach geändert: Machen Sie zuerst diesen Stapel rückgängig.</translation>
    </message>
    <message>
        <source>An interrupted batch or undo must be answered first (undo it or keep it).</source>
        <translation>Zuerst muss über einen unterbrochenen Stapel oder ein unterbrochenes Rückgängigmachen entschieden werden (rückgängig machen oder behalten).</translation>
    </message>
    <message>
        <source>No undo was interrupted.</source>
        <translation>Es wurde kein Rückgängigmachen unterbrochen.</translation>
    </message>
    <message>
        <source>The interrupted undo&apos;s batch log could not be read: %1</source>
        <translation>Das Stapelprotokoll des unterbrochenen Rückgängigmachens konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The interrupted undo&apos;s batch log could not be read: it names another batch</source>
        <translation>Das Stapelprotokoll des unterbrochenen Rückgängigmachens konnte nicht gelesen werden: Es nennt einen anderen Stapel</translation>
    </message>
    <message>
        <source>Skipped %1: the file is gone.</source>
        <translation>%1 übersprungen: Die Datei ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>Skipped %1: it changed after the batch.</source>
        <translation>%1 übersprungen: Die Datei wurde nach dem Stapel geändert.</translation>
    </message>
    <message>
        <source>Skipped %1: its old name %2 is taken.</source>
        <translation>%1 übersprungen: Der frühere Name %2 ist vergeben.</translation>
    </message>
    <message>
        <source>Skipped %1: its metadata copy is gone.</source>
        <translation>%1 übersprungen: Die Kopie der Metadaten ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>Skipped %1: its copy is damaged.</source>
        <translation>%1 übersprungen: Die Kopie ist beschädigt.</translation>
    </message>
    <message>
        <source>Could not restore the metadata of %1: %2</source>
        <translation>Die Metadaten von %1 konnten nicht wiederhergestellt werden: %2</translation>
    </message>
    <message>
        <source>Could not restore the metadata of %1: %2; the batch&apos;s file stays as %3: %4</source>
        <translation>Die Metadaten von %1 konnten nicht wiederhergestellt werden: %2; die Datei des Stapels bleibt als %3 erhalten: %4</translation>
    </message>
    <message>
        <source>Restored %1, but the batch&apos;s file stays as %2: %3</source>
        <translation>%1 wiederhergestellt, aber die Datei des Stapels bleibt als %2 erhalten: %3</translation>
    </message>
    <message>
        <source>Could not mark the undo log as undone: %1</source>
        <translation>Das Protokoll konnte nicht als rückgängig gemacht markiert werden: %1</translation>
    </message>
    <message>
        <source>Failed to load templates: %1</source>
        <translation>Vorlagen konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Failed to load conventions: %1</source>
        <translation>Umbenennungsregeln konnten nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>FileSelection</name>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
</context>
<context>
    <name>Geotag</name>
    <message>
        <source>Geotag from %1</source>
        <translation>Geotagging aus %1</translation>
    </message>
</context>
<context>
    <name>GeotagDialog</name>
    <message>
        <source>Geotag from a track log</source>
        <translation>Geotagging aus einer Trackdatei</translation>
    </message>
    <message>
        <source>Choose track logs…</source>
        <translation>Trackdateien wählen …</translation>
    </message>
    <message>
        <source>Camera clock zone from each photo</source>
        <translation>Zeitzone der Kamerauhr aus jedem Foto</translation>
    </message>
    <message>
        <source>Camera clock zone</source>
        <translation>Zeitzone der Kamerauhr</translation>
    </message>
    <message>
        <source>Largest gap to a track point (minutes)</source>
        <translation>Größter Abstand zu einem Trackpunkt (Minuten)</translation>
    </message>
    <message>
        <source>Largest gap in minutes</source>
        <translation>Größter Abstand in Minuten</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GeotagDialogModel</name>
    <message>
        <source>No track log chosen.</source>
        <translation>Keine Trackdatei gewählt.</translation>
    </message>
    <message>
        <source>Write the time zone as +02:00 or -05:30.</source>
        <translation>Geben Sie die Zeitzone als +02:00 oder -05:30 an.</translation>
    </message>
    <message>
        <source>The largest gap is at least a minute.</source>
        <translation>Der größte Abstand beträgt mindestens eine Minute.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) selected.</source>
        <translation>
            <numerusform>%n Foto ausgewählt.</numerusform>
            <numerusform>%n Fotos ausgewählt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n photo(s) get a position.</source>
        <translation>
            <numerusform>%1 von %n Foto erhält eine Position.</numerusform>
            <numerusform>%1 von %n Fotos erhalten eine Position.</numerusform>
        </translation>
    </message>
    <message>
        <source>Writing %1 of %2…</source>
        <translation>Schreibe %1 von %2 …</translation>
    </message>
    <message>
        <source>Write positions</source>
        <translation>Positionen schreiben</translation>
    </message>
    <message>
        <source>taken %1</source>
        <translation>aufgenommen %1</translation>
    </message>
</context>
<context>
    <name>ImportConflictDialog</name>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
</context>
<context>
    <name>InterruptedBatchDialog</name>
    <message>
        <source>Interrupted Batch</source>
        <translation>Unterbrochener Stapel</translation>
    </message>
    <message>
        <source>Every photo it touched was checked on disk. Undo gives them back their names and metadata; Keep leaves them as they are.</source>
        <translation>Jedes betroffene Foto wurde auf dem Datenträger geprüft. „Rückgängig“ gibt ihnen Namen und Metadaten zurück; „Behalten“ lässt sie, wie sie sind.</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcuts</name>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Pick Photos</source>
        <translation>Fotos wählen</translation>
    </message>
    <message>
        <source>Undo Last Batch</source>
        <translation>Letzten Stapel rückgängig machen</translation>
    </message>
</context>
<context>
    <name>KeywordList</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>A keyword cannot hold “,”</source>
        <translation>Ein Stichwort darf kein „,“ enthalten</translation>
    </message>
    <message>
        <source>Type a keyword first</source>
        <translation>Geben Sie zuerst ein Stichwort ein</translation>
    </message>
    <message>
        <source>“%1” is in the keyword list already</source>
        <translation>„%1“ steht bereits in der Stichwortliste</translation>
    </message>
    <message>
        <source>indented, but no line above it; read at the top</source>
        <translation>eingerückt, aber ohne Zeile darüber; auf oberster Ebene gelesen</translation>
    </message>
    <message>
        <source>indented more than one level below “%1”; read as its child</source>
        <translation>mehr als eine Ebene unter „%1“ eingerückt; als dessen Unterbegriff gelesen</translation>
    </message>
    <message>
        <source>an empty category</source>
        <translation>eine leere Kategorie</translation>
    </message>
    <message>
        <source>“%1” holds “,” or “|”, which separate keywords in a template</source>
        <translation>„%1“ enthält „,“ oder „|“, die in einer Vorlage Stichwörter trennen</translation>
    </message>
    <message>
        <source>; skipped</source>
        <translation>; übersprungen</translation>
    </message>
    <message numerus="yes">
        <source>indented with spaces instead of tabs; every %n space(s) read as one level</source>
        <translation>
            <numerusform>mit Leerzeichen statt Tabulatoren eingerückt; je %n Leerzeichen als eine Ebene gelesen</numerusform>
            <numerusform>mit Leerzeichen statt Tabulatoren eingerückt; je %n Leerzeichen als eine Ebene gelesen</numerusform>
        </translation>
    </message>
    <message>
        <source>indented by %1 spaces, not a multiple of %2; read as %3 level(s)</source>
        <translation>um %1 Leerzeichen eingerückt, kein Vielfaches von %2; als %3 Ebene(n) gelesen</translation>
    </message>
    <message>
        <source>an empty synonym; skipped</source>
        <translation>ein leeres Synonym; übersprungen</translation>
    </message>
    <message>
        <source>the synonym “%1” is under no keyword; skipped</source>
        <translation>das Synonym „%1“ steht unter keinem Stichwort; übersprungen</translation>
    </message>
    <message>
        <source>the synonym “%1” is under the category “%2”, which has none; skipped</source>
        <translation>das Synonym „%1“ steht unter der Kategorie „%2“, die keine Synonyme hat; übersprungen</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text</source>
        <translation>Die Datei ist kein UTF-8-Text</translation>
    </message>
</context>
<context>
    <name>KeywordListDialog</name>
    <message>
        <source>Keyword list</source>
        <translation>Stichwortliste</translation>
    </message>
    <message>
        <source>Keyword fields of a template complete from this list as you type. Import a list exported by another tool: one keyword a line, children indented with tabs, [Category] and {synonym} lines.</source>
        <translation>Die Stichwortfelder einer Vorlage werden beim Tippen aus dieser Liste ergänzt. Importieren Sie eine aus einem anderen Programm exportierte Liste: ein Stichwort pro Zeile, Unterbegriffe mit Tabulatoren eingerückt, Zeilen mit [Kategorie] und {Synonym}.</translation>
    </message>
    <message>
        <source>Find a keyword</source>
        <translation>Stichwort suchen</translation>
    </message>
    <message>
        <source>The list is empty. Import one, or add keywords from a template&apos;s keyword field.</source>
        <translation>Die Liste ist leer. Importieren Sie eine oder fügen Sie Stichwörter aus dem Stichwortfeld einer Vorlage hinzu.</translation>
    </message>
    <message>
        <source>Also: %1</source>
        <translation>Auch: %1</translation>
    </message>
    <message>
        <source>Import list…</source>
        <translation>Liste importieren…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>KeywordListModel</name>
    <message numerus="yes">
        <source>%n keyword(s)</source>
        <translation>
            <numerusform>%n Stichwort</numerusform>
            <numerusform>%n Stichwörter</numerusform>
        </translation>
    </message>
    <message>
        <source>Import a keyword list</source>
        <translation>Stichwortliste importieren</translation>
    </message>
    <message>
        <source>Keyword lists (tab-indented text)</source>
        <translation>Stichwortlisten (mit Tabulatoren eingerückter Text)</translation>
    </message>
    <message numerus="yes">
        <source>%n keyword(s) added</source>
        <translation>
            <numerusform>%n Stichwort hinzugefügt</numerusform>
            <numerusform>%n Stichwörter hinzugefügt</numerusform>
        </translation>
    </message>
    <message>
        <source>Not read as written:</source>
        <translation>Nicht wie geschrieben gelesen:</translation>
    </message>
</context>
<context>
    <name>KeywordSuggestionsModel</name>
    <message>
        <source>%1 (“%2”)</source>
        <translation>%1 („%2“)</translation>
    </message>
    <message>
        <source>Add “%1” to the keyword list</source>
        <translation>„%1“ zur Stichwortliste hinzufügen</translation>
    </message>
</context>
<context>
    <name>LibraryCard</name>
    <message>
        <source>Remove favorite</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Mark favorite</source>
        <translation>Als Favorit markieren</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Set as Default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message numerus="yes">
        <source>%n metadata field(s)</source>
        <translation>
            <numerusform>%n Metadatenfeld</numerusform>
            <numerusform>%n Metadatenfelder</numerusform>
        </translation>
    </message>
    <message>
        <source>No fields yet</source>
        <translation>Noch keine Felder</translation>
    </message>
    <message>
        <source>%1, the default. Opens the editor.</source>
        <translation>%1, der Standard. Öffnet den Editor.</translation>
    </message>
    <message>
        <source>%1. Opens the editor.</source>
        <translation>%1. Öffnet den Editor.</translation>
    </message>
</context>
<context>
    <name>LibraryKind</name>
    <message>
        <source>Copy of %1</source>
        <translation>Kopie von %1</translation>
    </message>
    <message>
        <source>template</source>
        <translation>Vorlage</translation>
    </message>
    <message numerus="yes">
        <source>%n metadata templates imported</source>
        <translation>
            <numerusform>%n Metadatenvorlage importiert</numerusform>
            <numerusform>%n Metadatenvorlagen importiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete template %1?</source>
        <translation>Vorlage %1 löschen?</translation>
    </message>
    <message>
        <source>%1 is now the default metadata template.</source>
        <translation>%1 ist jetzt die Standard-Metadatenvorlage.</translation>
    </message>
    <message>
        <source>Export metadata template</source>
        <translation>Metadatenvorlage exportieren</translation>
    </message>
    <message>
        <source>Export all metadata templates</source>
        <translation>Alle Metadatenvorlagen exportieren</translation>
    </message>
    <message>
        <source>Template exported: %1</source>
        <translation>Vorlage exportiert: %1</translation>
    </message>
    <message>
        <source>Exported metadata templates: %1</source>
        <translation>Metadatenvorlagen exportiert: %1</translation>
    </message>
    <message>
        <source>rename rule</source>
        <translation>Umbenennungsregel</translation>
    </message>
    <message numerus="yes">
        <source>%n rename rules imported</source>
        <translation>
            <numerusform>%n Umbenennungsregel importiert</numerusform>
            <numerusform>%n Umbenennungsregeln importiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete rename rule %1?</source>
        <translation>Umbenennungsregel %1 löschen?</translation>
    </message>
    <message>
        <source>%1 is now the default naming convention.</source>
        <translation>%1 ist jetzt die Standard-Umbenennungsregel.</translation>
    </message>
    <message>
        <source>Export rename rule</source>
        <translation>Umbenennungsregel exportieren</translation>
    </message>
    <message>
        <source>Export all rename rules</source>
        <translation>Alle Umbenennungsregeln exportieren</translation>
    </message>
    <message>
        <source>Rename rule exported: %1</source>
        <translation>Umbenennungsregel exportiert: %1</translation>
    </message>
    <message>
        <source>Exported rename rules: %1</source>
        <translation>Umbenennungsregeln exportiert: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n skipped)</source>
        <translation>
            <numerusform>%1 (%n übersprungen)</numerusform>
            <numerusform>%1 (%n übersprungen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LibraryQmlDialogs</name>
    <message>
        <source>Duplicate %1</source>
        <translation>%1 doppelt vorhanden</translation>
    </message>
    <message>
        <source>%1 already exists. What should happen?</source>
        <translation>%1 gibt es schon. Was soll geschehen?</translation>
    </message>
</context>
<context>
    <name>LibraryScreen</name>
    <message>
        <source>Metadata</source>
        <translation>Metadaten</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Alle exportieren</translation>
    </message>
    <message>
        <source>Replacements</source>
        <translation>Ersetzungen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
</context>
<context>
    <name>LibraryScreenModel</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Search Metadata Templates</source>
        <translation>Metadatenvorlagen durchsuchen</translation>
    </message>
    <message>
        <source>Search Rename Rules</source>
        <translation>Umbenennungsregeln durchsuchen</translation>
    </message>
    <message>
        <source>New Template</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>New Rule</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>No metadata templates yet</source>
        <translation>Noch keine Metadatenvorlagen</translation>
    </message>
    <message>
        <source>No rename rules yet</source>
        <translation>Noch keine Umbenennungsregeln</translation>
    </message>
    <message>
        <source>Create reusable metadata presets for titles, descriptions, keywords, copyright, and creators.</source>
        <translation>Erstellen Sie wiederverwendbare Metadatenvorlagen für Bildtitel, Beschreibungen, Stichwörter, Copyright und Urheber.</translation>
    </message>
    <message>
        <source>Create Template</source>
        <translation>Vorlage erstellen</translation>
    </message>
    <message>
        <source>Create Rule</source>
        <translation>Regel erstellen</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quillmar Metadata</source>
        <translation>Quillmar Metadata</translation>
    </message>
</context>
<context>
    <name>MainScreen</name>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Small+</source>
        <translation>Klein+</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Large-</source>
        <translation>Groß−</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>%L1 selected · %L2 total</source>
        <translation>%L1 ausgewählt · %L2 insgesamt</translation>
    </message>
</context>
<context>
    <name>MainScreenModel</name>
    <message>
        <source>No metadata templates yet</source>
        <translation>Noch keine Metadatenvorlagen</translation>
    </message>
    <message>
        <source>No rename rules yet</source>
        <translation>Noch keine Umbenennungsregeln</translation>
    </message>
    <message>
        <source>Drag images into this window or open %1 to select files.</source>
        <translation>Ziehen Sie Bilder in dieses Fenster oder öffnen Sie %1, um Dateien auszuwählen.</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Pick Photos</source>
        <translation>Fotos wählen</translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>MetadataFieldEditor</name>
    <message>
        <source>Removed from every photo</source>
        <translation>Wird aus jedem Foto entfernt</translation>
    </message>
    <message>
        <source>Leave blank to preserve existing metadata</source>
        <translation>Leer lassen, um vorhandene Metadaten zu behalten</translation>
    </message>
    <message>
        <source>How %1 is written</source>
        <translation>Wie %1 geschrieben wird</translation>
    </message>
    <message>
        <source>Remove keyword %1</source>
        <translation>Stichwort %1 entfernen</translation>
    </message>
    <message>
        <source>Keyword %1</source>
        <translation>Stichwort %1</translation>
    </message>
    <message>
        <source>Press Delete to remove it</source>
        <translation>Zum Entfernen Entf drücken</translation>
    </message>
</context>
<context>
    <name>MetadataFields</name>
    <message>
        <source>Common</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>IPTC</source>
        <translation>IPTC</translation>
    </message>
    <message>
        <source>EXIF</source>
        <translation>EXIF</translation>
    </message>
    <message>
        <source>Delivery</source>
        <translation>Auslieferung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>People and rights</source>
        <translation>Personen und Rechte</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Bildtitel</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>Copyright notice</source>
        <translation>Copyright-Vermerk</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Bildunterschrift</translation>
    </message>
    <message>
        <source>Creator&apos;s job title</source>
        <translation>Berufsbezeichnung des Urhebers</translation>
    </message>
    <message>
        <source>Date taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>F-number</source>
        <translation>Blendenzahl</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Brennweite</translation>
    </message>
    <message>
        <source>Camera make</source>
        <translation>Kamerahersteller</translation>
    </message>
    <message>
        <source>Camera model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>Exposure time</source>
        <translation>Belichtungszeit</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Credit line</source>
        <translation>Bildnachweis</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Anweisungen</translation>
    </message>
    <message>
        <source>Job identifier</source>
        <translation>Auftragskennung</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Digital source type</source>
        <translation>Art der digitalen Quelle</translation>
    </message>
    <message>
        <source>Location shown: sublocation</source>
        <translation>Abgebildeter Ort: Ortsteil</translation>
    </message>
    <message>
        <source>Location shown: city</source>
        <translation>Abgebildeter Ort: Stadt</translation>
    </message>
    <message>
        <source>Location shown: state or province</source>
        <translation>Abgebildeter Ort: Bundesland oder Provinz</translation>
    </message>
    <message>
        <source>Location shown: country</source>
        <translation>Abgebildeter Ort: Land</translation>
    </message>
    <message>
        <source>Location shown: country code</source>
        <translation>Abgebildeter Ort: Ländercode</translation>
    </message>
    <message>
        <source>Location created: sublocation</source>
        <translation>Aufnahmeort: Ortsteil</translation>
    </message>
    <message>
        <source>Location created: city</source>
        <translation>Aufnahmeort: Stadt</translation>
    </message>
    <message>
        <source>Location created: state or province</source>
        <translation>Aufnahmeort: Bundesland oder Provinz</translation>
    </message>
    <message>
        <source>Location created: country</source>
        <translation>Aufnahmeort: Land</translation>
    </message>
    <message>
        <source>Location created: country code</source>
        <translation>Aufnahmeort: Ländercode</translation>
    </message>
    <message>
        <source>Persons shown</source>
        <translation>Abgebildete Personen</translation>
    </message>
    <message>
        <source>Organisations shown</source>
        <translation>Abgebildete Organisationen</translation>
    </message>
    <message>
        <source>Model release status</source>
        <translation>Status der Modellfreigabe</translation>
    </message>
    <message>
        <source>Property release status</source>
        <translation>Status der Eigentumsfreigabe</translation>
    </message>
    <message>
        <source>Licensor</source>
        <translation>Lizenzgeber</translation>
    </message>
    <message>
        <source>Licensor web address</source>
        <translation>Webadresse des Lizenzgebers</translation>
    </message>
    <message>
        <source>Web statement of rights</source>
        <translation>Webadresse der Rechteerklärung</translation>
    </message>
    <message>
        <source>Creator&apos;s e-mail</source>
        <translation>E-Mail des Urhebers</translation>
    </message>
    <message>
        <source>XMP rights</source>
        <translation>XMP-Rechte</translation>
    </message>
    <message>
        <source>XMP subject</source>
        <translation>XMP-Motiv</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
</context>
<context>
    <name>MetadataPanel</name>
    <message>
        <source>(mixed)</source>
        <translation>(gemischt)</translation>
    </message>
</context>
<context>
    <name>MetadataPanelModel</name>
    <message numerus="yes">
        <source>%n photos selected</source>
        <translation>
            <numerusform>%n Foto ausgewählt</numerusform>
            <numerusform>%n Fotos ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Comparing the selected photos...</source>
        <translation>Ausgewählte Fotos werden verglichen …</translation>
    </message>
    <message>
        <source>Reading metadata...</source>
        <translation>Metadaten werden gelesen …</translation>
    </message>
    <message>
        <source>No metadata found.</source>
        <translation>Keine Metadaten gefunden.</translation>
    </message>
    <message>
        <source>No tag matches the filter.</source>
        <translation>Kein Tag passt zum Filter.</translation>
    </message>
</context>
<context>
    <name>MetadataSidePanel</name>
    <message>
        <source>Hide metadata</source>
        <translation>Metadaten ausblenden</translation>
    </message>
    <message>
        <source>Hover or select a photo to view full metadata.</source>
        <translation>Zeigen Sie auf ein Foto oder wählen Sie es aus, um alle Metadaten zu sehen.</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Metadaten</translation>
    </message>
    <message>
        <source>Filter tags</source>
        <translation>Tags filtern</translation>
    </message>
    <message>
        <source>Filter tags by name or value</source>
        <translation>Tags nach Name oder Wert filtern</translation>
    </message>
</context>
<context>
    <name>MetadataSummary</name>
    <message>
        <source>Date taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixelmaße</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Bildtitel</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
</context>
<context>
    <name>MetadataTemplateEditorDialog</name>
    <message>
        <source>Template name</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Template preview</source>
        <translation>Vorschau der Vorlage</translation>
    </message>
    <message>
        <source>Blank values preserve existing metadata during apply.</source>
        <translation>Leere Werte lassen vorhandene Metadaten beim Anwenden unverändert.</translation>
    </message>
    <message>
        <source>Values for %1</source>
        <translation>Werte für %1</translation>
    </message>
    <message>
        <source>Focused photo</source>
        <translation>Fokussiertes Foto</translation>
    </message>
    <message>
        <source>Choose fields to build this template.</source>
        <translation>Wählen Sie die Felder dieser Vorlage.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save Template</source>
        <translation>Vorlage speichern</translation>
    </message>
</context>
<context>
    <name>PhotoBrowserArea</name>
    <message>
        <source>Hide metadata</source>
        <translation>Metadaten ausblenden</translation>
    </message>
    <message>
        <source>Show metadata</source>
        <translation>Metadaten einblenden</translation>
    </message>
</context>
<context>
    <name>PhotoPreview</name>
    <message>
        <source>Preview unavailable</source>
        <translation>Keine Vorschau</translation>
    </message>
</context>
<context>
    <name>PhotoWorkspaceToolbar</name>
    <message>
        <source>Select all photos</source>
        <translation>Alle Fotos auswählen</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Remove selected photos</source>
        <translation>Ausgewählte Fotos entfernen</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>%1 view</source>
        <translation>Ansicht %1</translation>
    </message>
    <message>
        <source>Photo size</source>
        <translation>Fotogröße</translation>
    </message>
</context>
<context>
    <name>PlatformValues</name>
    <message>
        <source>File Explorer</source>
        <translation>Datei-Explorer</translation>
    </message>
    <message>
        <source>your file manager</source>
        <translation>Ihren Dateimanager</translation>
    </message>
</context>
<context>
    <name>RenamePreviewPanel</name>
    <message>
        <source>Rename Preview</source>
        <translation>Umbenennungsvorschau</translation>
    </message>
    <message>
        <source>No selected photos yet.</source>
        <translation>Noch keine Fotos ausgewählt.</translation>
    </message>
</context>
<context>
    <name>RenameRuleEditorDialog</name>
    <message>
        <source>Rule name</source>
        <translation>Name der Regel</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Live-Vorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save Rule</source>
        <translation>Regel speichern</translation>
    </message>
</context>
<context>
    <name>RenameRuleEditorModel</name>
    <message>
        <source>Create Rename Rule</source>
        <translation>Umbenennungsregel erstellen</translation>
    </message>
    <message>
        <source>Edit Rename Rule</source>
        <translation>Umbenennungsregel bearbeiten</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Beispiel: %1</translation>
    </message>
    <message>
        <source>%1 (at character %2)</source>
        <translation>%1 (bei Zeichen %2)</translation>
    </message>
</context>
<context>
    <name>RootScaffold</name>
    <message>
        <source>Keywords (%1)</source>
        <translation>Stichwörter (%1)</translation>
    </message>
</context>
<context>
    <name>RootScaffoldModel</name>
    <message>
        <source>Main</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Workflows</source>
        <translation>Arbeitsabläufe</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>SequenceNumbering</name>
    <message>
        <source>The counter of width %1 reaches %2: numbers past %3 get more digits and the names no longer sort in order. Use a wider counter.</source>
        <translation>Der Zähler mit %1 Stellen erreicht %2: Nummern über %3 bekommen mehr Stellen, und die Namen sortieren sich nicht mehr richtig. Verwenden Sie einen breiteren Zähler.</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Workflow &amp; Appearance</source>
        <translation>Arbeitsablauf und Darstellung</translation>
    </message>
    <message>
        <source>Default template</source>
        <translation>Standardvorlage</translation>
    </message>
    <message>
        <source>Default naming convention</source>
        <translation>Standard-Umbenennungsregel</translation>
    </message>
    <message>
        <source>Metadata write mode</source>
        <translation>Schreibmodus für Metadaten</translation>
    </message>
    <message>
        <source>Theme preset</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Reset Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Safety &amp; errors</source>
        <translation>Sicherheit und Fehler</translation>
    </message>
    <message>
        <source>Show Apply confirmation</source>
        <translation>Vor dem Anwenden nachfragen</translation>
    </message>
    <message>
        <source>Warn before changing files, names, and metadata.</source>
        <translation>Warnt, bevor Dateien, Namen und Metadaten geändert werden.</translation>
    </message>
    <message>
        <source>Show full errors immediately</source>
        <translation>Fehler sofort vollständig anzeigen</translation>
    </message>
    <message>
        <source>Default off. Quietly flags errors and saves details here.</source>
        <translation>Standardmäßig aus. Fehler werden nur dezent markiert, die Einzelheiten hier gespeichert.</translation>
    </message>
    <message>
        <source>Batches kept</source>
        <translation>Aufbewahrte Stapel</translation>
    </message>
    <message>
        <source>The newest batches stay in History and can be undone.</source>
        <translation>Die neuesten Stapel bleiben im Verlauf und lassen sich rückgängig machen.</translation>
    </message>
    <message>
        <source>Room for photo copies (GiB)</source>
        <translation>Platz für Fotokopien (GiB)</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Unterstützung</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Copy Bug Details</source>
        <translation>Fehlerangaben kopieren</translation>
    </message>
    <message>
        <source>Report Issue</source>
        <translation>Problem melden</translation>
    </message>
    <message>
        <source>Support ongoing development of this app. Individuals and businesses can contribute to help improve features and performance.</source>
        <translation>Unterstützen Sie die Weiterentwicklung dieses Programms. Privatpersonen und Unternehmen können beitragen, damit Funktionen und Leistung besser werden.</translation>
    </message>
    <message>
        <source>Sponsor on GitHub</source>
        <translation>Auf GitHub unterstützen</translation>
    </message>
    <message>
        <source>RAW files</source>
        <translation>RAW-Dateien</translation>
    </message>
    <message>
        <source>RAW metadata goes to an XMP sidecar (recommended)</source>
        <translation>RAW-Metadaten in eine XMP-Filialdatei (empfohlen)</translation>
    </message>
    <message>
        <source>Off: written into the RAW file. A DNG keeps its metadata inside either way.</source>
        <translation>Aus: in die RAW-Datei geschrieben. Ein DNG behält seine Metadaten in jedem Fall in der Datei.</translation>
    </message>
    <message>
        <source>Name sidecars NAME.EXT.xmp</source>
        <translation>Filialdateien NAME.EXT.xmp benennen</translation>
    </message>
    <message>
        <source>Off: NAME.xmp, the common convention. Both are read.</source>
        <translation>Aus: NAME.xmp, die übliche Konvention. Beide werden gelesen.</translation>
    </message>
    <message>
        <source>Keep the camera&apos;s file name</source>
        <translation>Dateinamen der Kamera aufbewahren</translation>
    </message>
    <message>
        <source>On the first rename of a RAW, its name goes to PreservedFileName.</source>
        <translation>Beim ersten Umbenennen einer RAW-Datei wird ihr Name in PreservedFileName gesichert.</translation>
    </message>
    <message>
        <source>Write every level of a hierarchical keyword as a keyword</source>
        <translation>Jede Ebene eines hierarchischen Stichworts als Stichwort schreiben</translation>
    </message>
    <message>
        <source>Places|Europe|Norway also gives the keywords Places and Europe. Off: only Norway.</source>
        <translation>Orte|Europa|Norwegen ergibt auch die Stichwörter Orte und Europa. Aus: nur Norwegen.</translation>
    </message>
    <message>
        <source>Show RAW+JPEG pairs as separate photos</source>
        <translation>RAW+JPEG-Paare als getrennte Fotos zeigen</translation>
    </message>
    <message>
        <source>Off: a RAW and its JPEG or HEIC twin share one tile marked RAW+JPEG.</source>
        <translation>Aus: Eine RAW-Datei und ihr JPEG- oder HEIC-Zwilling teilen sich eine Kachel mit der Markierung RAW+JPEG.</translation>
    </message>
    <message>
        <source>Batches that replace metadata keep a copy of each photo; older batches go first when the copies need more room.</source>
        <translation>Stapel, die Metadaten ersetzen, bewahren eine Kopie jedes Fotos auf; brauchen die Kopien mehr Platz, werden ältere Stapel zuerst entfernt.</translation>
    </message>
</context>
<context>
    <name>SettingsScreenModel</name>
    <message>
        <source>Replace all metadata (removes date taken, camera and exposure data)</source>
        <translation>Alle Metadaten ersetzen (entfernt Aufnahmedatum, Kamera- und Belichtungsdaten)</translation>
    </message>
    <message>
        <source>Merge &amp; overwrite</source>
        <translation>Zusammenführen und überschreiben</translation>
    </message>
    <message>
        <source>System theme</source>
        <translation>Wie das System</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Navy blue theme</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Charcoal gray theme</source>
        <translation>Anthrazit</translation>
    </message>
    <message numerus="yes">
        <source>Last %n error(s)</source>
        <translation>
            <numerusform>Letzter Fehler</numerusform>
            <numerusform>Letzte %n Fehler</numerusform>
        </translation>
    </message>
    <message>
        <source>Error log copied to clipboard.</source>
        <translation>Fehlerprotokoll in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Bug report details copied to clipboard.</source>
        <translation>Angaben für den Fehlerbericht in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Replace descriptive metadata, keep camera data and location</source>
        <translation>Beschreibende Metadaten ersetzen, Kameradaten und Ort behalten</translation>
    </message>
</context>
<context>
    <name>ShellTitleBar</name>
    <message>
        <source>Open documentation</source>
        <translation>Dokumentation öffnen</translation>
    </message>
</context>
<context>
    <name>ShortcutCaptureDialog</name>
    <message>
        <source>Set %1 Shortcut</source>
        <translation>Tastenkürzel für „%1“ festlegen</translation>
    </message>
    <message>
        <source>Press the key combination you want to use.</source>
        <translation>Drücken Sie die gewünschte Tastenkombination.</translation>
    </message>
    <message>
        <source>Waiting for shortcut…</source>
        <translation>Warte auf Tastenkürzel …</translation>
    </message>
    <message>
        <source>Esc cancels. Shortcuts work in the Main pictures section.</source>
        <translation>Esc bricht ab. Tastenkürzel wirken im Fotobereich der Startseite.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>StarterWorkflows</name>
    <message>
        <source>Date taken + number</source>
        <translation>Aufnahmedatum + Nummer</translation>
    </message>
    <message>
        <source>Original name + date taken</source>
        <translation>Ursprünglicher Name + Aufnahmedatum</translation>
    </message>
    <message>
        <source>Example: creator and copyright</source>
        <translation>Beispiel: Urheber und Copyright</translation>
    </message>
    <message>
        <source>Your Name</source>
        <translation>Ihr Name</translation>
    </message>
</context>
<context>
    <name>TemplateEditor</name>
    <message>
        <source>%1 lists &quot;%2&quot; twice (letter case aside): remove one before saving.</source>
        <translation>%1 enthält „%2“ zweimal (ohne Rücksicht auf Groß- und Kleinschreibung): Entfernen Sie einen Eintrag vor dem Speichern.</translation>
    </message>
</context>
<context>
    <name>TemplateEditorModel</name>
    <message>
        <source>Sample photo %1</source>
        <translation>Beispielfoto %1</translation>
    </message>
    <message>
        <source>Create Metadata Template</source>
        <translation>Metadatenvorlage erstellen</translation>
    </message>
    <message>
        <source>Edit Metadata Template</source>
        <translation>Metadatenvorlage bearbeiten</translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) will be written.</source>
        <translation>
            <numerusform>%n Feld wird geschrieben.</numerusform>
            <numerusform>%n Felder werden geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Prepend</source>
        <translation>Voranstellen</translation>
    </message>
    <message>
        <source>Fill if empty</source>
        <translation>Füllen, wenn leer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>A keyword is %1 bytes long; %2 keeps %3 and cuts the rest (XMP keeps it whole)</source>
        <translation>Ein Stichwort ist %1 Byte lang; %2 behält %3 und schneidet den Rest ab (XMP behält es ganz)</translation>
    </message>
    <message>
        <source>%1 bytes; %2 keeps %3 and cuts the rest (XMP keeps it whole)</source>
        <translation>%1 Byte; %2 behält %3 und schneidet den Rest ab (XMP behält alles)</translation>
    </message>
    <message>
        <source>Longest keyword %1 of %2 bytes (%3)</source>
        <translation>Längstes Stichwort %1 von %2 Byte (%3)</translation>
    </message>
    <message>
        <source>%1 of %2 bytes (%3)</source>
        <translation>%1 von %2 Byte (%3)</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n ausgewählt</numerusform>
            <numerusform>%n ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Removed from the photo</source>
        <translation>Wird aus dem Foto entfernt</translation>
    </message>
    <message>
        <source>Nothing is written: the value is empty for this photo</source>
        <translation>Nichts wird geschrieben: Der Wert ist für dieses Foto leer</translation>
    </message>
    <message>
        <source>Preserve existing</source>
        <translation>Vorhandenes behalten</translation>
    </message>
</context>
<context>
    <name>TemplateValues</name>
    <message>
        <source>(removed)</source>
        <translation>(entfernt)</translation>
    </message>
    <message>
        <source>%1: the value is %2 bytes long, %3 keeps %4; the rest is cut off</source>
        <translation>%1: Der Wert ist %2 Byte lang, %3 behält %4; der Rest wird abgeschnitten</translation>
    </message>
    <message>
        <source>%1: %2 (at character %3); written as it stands</source>
        <translation>%1: %2 (bei Zeichen %3); wird unverändert geschrieben</translation>
    </message>
    <message>
        <source>\%1\ is not in the replacements list; it is written as it stands</source>
        <translation>\%1\ steht nicht in der Ersetzungsliste; es wird unverändert geschrieben</translation>
    </message>
    <message>
        <source>(nothing written)</source>
        <translation>(nichts geschrieben)</translation>
    </message>
    <message>
        <source>%1 · hierarchy: %2</source>
        <translation>%1 · Hierarchie: %2</translation>
    </message>
</context>
<context>
    <name>TimePlace</name>
    <message>
        <source>no date taken: left as it is</source>
        <translation>kein Aufnahmedatum: bleibt, wie es ist</translation>
    </message>
    <message>
        <source>no reference photo for its camera: left as it is</source>
        <translation>kein Referenzfoto für seine Kamera: bleibt, wie es ist</translation>
    </message>
    <message>
        <source>nothing to change</source>
        <translation>nichts zu ändern</translation>
    </message>
    <message>
        <source>no date taken</source>
        <translation>kein Aufnahmedatum</translation>
    </message>
    <message>
        <source>no track point near enough (beyond the gap)</source>
        <translation>kein Trackpunkt nah genug (jenseits des Abstands)</translation>
    </message>
    <message>
        <source>taken before the track starts</source>
        <translation>vor dem Beginn des Tracks aufgenommen</translation>
    </message>
    <message>
        <source>taken after the track ends</source>
        <translation>nach dem Ende des Tracks aufgenommen</translation>
    </message>
    <message>
        <source>no position</source>
        <translation>keine Position</translation>
    </message>
    <message>
        <source>, %1 m</source>
        <translation>, %1 m</translation>
    </message>
</context>
<context>
    <name>TimePlaceButtons</name>
    <message>
        <source>Time and place of the selected photos</source>
        <translation>Zeit und Ort der ausgewählten Fotos</translation>
    </message>
    <message>
        <source>Shift times…</source>
        <translation>Zeiten verschieben …</translation>
    </message>
    <message>
        <source>Geotag from a track log…</source>
        <translation>Geotagging aus einer Trackdatei …</translation>
    </message>
</context>
<context>
    <name>TimePlaceController</name>
    <message>
        <source>Shifted the times of %1 photo(s).</source>
        <translation>Zeiten von %1 Foto(s) verschoben.</translation>
    </message>
    <message>
        <source>Choose track logs</source>
        <translation>Trackdateien wählen</translation>
    </message>
    <message>
        <source>Track logs</source>
        <translation>Trackdateien</translation>
    </message>
    <message>
        <source>Added positions to %1 photo(s).</source>
        <translation>Positionen zu %1 Foto(s) hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>TimeShift</name>
    <message>
        <source>Time shift %1</source>
        <translation>Zeitverschiebung %1</translation>
    </message>
    <message>
        <source>Time shift by reference photos</source>
        <translation>Zeitverschiebung nach Referenzfotos</translation>
    </message>
    <message>
        <source>, zone %1</source>
        <translation>, Zone %1</translation>
    </message>
</context>
<context>
    <name>TimeShiftDialog</name>
    <message>
        <source>Shift capture times</source>
        <translation>Aufnahmezeiten verschieben</translation>
    </message>
    <message>
        <source>Move by an amount</source>
        <translation>Um einen Betrag verschieben</translation>
    </message>
    <message>
        <source>Set a photo&apos;s real time</source>
        <translation>Tatsächliche Zeit eines Fotos angeben</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>+1:30 is 1 hour 30 minutes later, -0:00:20 twenty seconds earlier, +2 03:00:00 two days and 3 hours</source>
        <translation>+1:30 ist 1 Stunde 30 Minuten später, -0:00:20 zwanzig Sekunden früher, +2 03:00:00 zwei Tage und 3 Stunden</translation>
    </message>
    <message>
        <source>Reference photo</source>
        <translation>Referenzfoto</translation>
    </message>
    <message>
        <source>was taken at</source>
        <translation>wurde aufgenommen am</translation>
    </message>
    <message>
        <source>Real time taken</source>
        <translation>Tatsächliche Aufnahmezeit</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Every photo of the same camera (make, model and serial number) moves by the same amount.</source>
        <translation>Jedes Foto derselben Kamera (Hersteller, Modell und Seriennummer) verschiebt sich um denselben Betrag.</translation>
    </message>
    <message>
        <source>Set the time zone</source>
        <translation>Zeitzone festlegen</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>Move the clock to the new zone</source>
        <translation>Uhr in die neue Zone verschieben</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TimeShiftDialogModel</name>
    <message>
        <source>%1 was taken at %2</source>
        <translation>%1 wurde aufgenommen am %2</translation>
    </message>
    <message>
        <source>Write the amount as +1:30 (hours:minutes), -0:00:20, +2 03:00:00 (days first) or 1d2h3m4s.</source>
        <translation>Geben Sie den Betrag als +1:30 (Stunden:Minuten), -0:00:20, +2 03:00:00 (Tage zuerst) oder 1d2h3m4s an.</translation>
    </message>
    <message>
        <source>Choose a photo, write the real time it was taken and press Add.</source>
        <translation>Wählen Sie ein Foto, geben Sie seine tatsächliche Aufnahmezeit ein und drücken Sie „Hinzufügen“.</translation>
    </message>
    <message>
        <source>Write the time zone as +02:00 or -05:30.</source>
        <translation>Geben Sie die Zeitzone als +02:00 oder -05:30 an.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) selected.</source>
        <translation>
            <numerusform>%n Foto ausgewählt.</numerusform>
            <numerusform>%n Fotos ausgewählt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n photo(s) change.</source>
        <translation>
            <numerusform>%1 von %n Foto ändert sich.</numerusform>
            <numerusform>%1 von %n Fotos ändern sich.</numerusform>
        </translation>
    </message>
    <message>
        <source>Shifting %1 of %2…</source>
        <translation>Verschiebe %1 von %2 …</translation>
    </message>
    <message>
        <source>Shift times</source>
        <translation>Zeiten verschieben</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>no date taken</source>
        <translation>kein Aufnahmedatum</translation>
    </message>
    <message>
        <source>its zone is unknown: the clock stays</source>
        <translation>seine Zone ist unbekannt: die Uhr bleibt</translation>
    </message>
</context>
<context>
    <name>TokenGroup</name>
    <message>
        <source>Inserts the token into the pattern</source>
        <translation>Fügt den Platzhalter in das Muster ein</translation>
    </message>
</context>
<context>
    <name>TokenParser</name>
    <message>
        <source>Write the number of characters to keep, for example &gt;first:10</source>
        <translation>Geben Sie die Zahl der zu behaltenden Zeichen an, zum Beispiel &gt;first:10</translation>
    </message>
    <message>
        <source>Unknown modifier &quot;%1&quot;; use upper, lower, title, trim or first:N</source>
        <translation>Unbekannter Modifikator „%1“; verwenden Sie upper, lower, title, trim oder first:N</translation>
    </message>
    <message>
        <source>A quoted text needs a closing &quot; and nothing after it</source>
        <translation>Ein Text in Anführungszeichen braucht ein schließendes &quot; und nichts danach</translation>
    </message>
    <message>
        <source>Empty token: write a token name between the braces, or {{ for a brace</source>
        <translation>Leerer Platzhalter: Schreiben Sie einen Namen zwischen die Klammern oder {{ für eine Klammer</translation>
    </message>
    <message>
        <source>Unknown token &quot;%1&quot;</source>
        <translation>Unbekannter Platzhalter „%1“</translation>
    </message>
    <message>
        <source>{%1} cannot be used in file names</source>
        <translation>{%1} ist in Dateinamen nicht erlaubt</translation>
    </message>
    <message>
        <source>{%1} can only be used in rename patterns</source>
        <translation>{%1} ist nur in Umbenennungsmustern erlaubt</translation>
    </message>
    <message>
        <source>{%1} needs an argument: {%1:%2}</source>
        <translation>{%1} braucht ein Argument: {%1:%2}</translation>
    </message>
    <message>
        <source>Fallbacks (|) come before modifiers (&gt;)</source>
        <translation>Alternativen (|) stehen vor Modifikatoren (&gt;)</translation>
    </message>
    <message>
        <source>This &quot;{&quot; is never closed; write {{ for a brace</source>
        <translation>Diese „{“ wird nie geschlossen; schreiben Sie {{ für eine Klammer</translation>
    </message>
</context>
<context>
    <name>TokenTable</name>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Date of applying</source>
        <translation>Datum des Anwendens</translation>
    </message>
    <message>
        <source>Date taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>Counters</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Metadaten</translation>
    </message>
    <message>
        <source>year of the moment of applying, 4 digits</source>
        <translation>Jahr des Anwendens, 4 Stellen</translation>
    </message>
    <message>
        <source>month of the moment of applying, 2 digits</source>
        <translation>Monat des Anwendens, 2 Stellen</translation>
    </message>
    <message>
        <source>day of the moment of applying, 2 digits</source>
        <translation>Tag des Anwendens, 2 Stellen</translation>
    </message>
    <message>
        <source>hour of the moment of applying, 2 digits</source>
        <translation>Stunde des Anwendens, 2 Stellen</translation>
    </message>
    <message>
        <source>minute of the moment of applying, 2 digits</source>
        <translation>Minute des Anwendens, 2 Stellen</translation>
    </message>
    <message>
        <source>second of the moment of applying, 2 digits</source>
        <translation>Sekunde des Anwendens, 2 Stellen</translation>
    </message>
    <message>
        <source>the moment of applying; FORMAT is a part (year, month, day, hour, minute, second) or codes: %Y %y %m %d %H %M %S %B (month name) %b %A (weekday) %a %j %%</source>
        <translation>der Zeitpunkt des Anwendens; FORMAT ist ein Teil (year, month, day, hour, minute, second) oder Codes: %Y %y %m %d %H %M %S %B (Monatsname) %b %A (Wochentag) %a %j %%</translation>
    </message>
    <message>
        <source>when the photo was taken (DateTimeOriginal, else CreateDate, else the file&apos;s time before the batch); FORMAT as for {now:FORMAT}</source>
        <translation>wann das Foto aufgenommen wurde (DateTimeOriginal, sonst CreateDate, sonst die Dateizeit vor dem Stapel); FORMAT wie bei {now:FORMAT}</translation>
    </message>
    <message>
        <source>the photo&apos;s number in the batch, padded to WIDTH digits; :day starts again for each day taken, :folder for each folder; :taken numbers in the order the photos were taken; :start=N begins at N</source>
        <translation>die Nummer des Fotos im Stapel, auf WIDTH Stellen aufgefüllt; :day beginnt für jeden Aufnahmetag neu, :folder für jeden Ordner; :taken nummeriert in der Reihenfolge der Aufnahme; :start=N beginnt bei N</translation>
    </message>
    <message>
        <source>the title the template writes, else the photo&apos;s title, else its current name (rename patterns only)</source>
        <translation>der Bildtitel, den die Vorlage schreibt, sonst der Bildtitel des Fotos, sonst sein jetziger Name (nur Umbenennungsmuster)</translation>
    </message>
    <message>
        <source>the photo&apos;s name before the batch, without its extension</source>
        <translation>der Name des Fotos vor dem Stapel, ohne Endung</translation>
    </message>
    <message>
        <source>the camera&apos;s name of the photo kept at its first rename (PreservedFileName), else its name now; without its extension</source>
        <translation>der Kameraname des Fotos, beim ersten Umbenennen aufbewahrt (PreservedFileName), sonst sein jetziger Name; ohne Endung</translation>
    </message>
    <message>
        <source>the name of the folder that holds the photo</source>
        <translation>der Name des Ordners, in dem das Foto liegt</translation>
    </message>
    <message>
        <source>the value of the tag named KEY (any group, any letter case), else of the first tag whose name contains it</source>
        <translation>der Wert des Tags namens KEY (jede Gruppe, Groß- und Kleinschreibung egal), sonst des ersten Tags, dessen Name es enthält</translation>
    </message>
    <message>
        <source>the camera&apos;s maker (Make)</source>
        <translation>der Hersteller der Kamera (Make)</translation>
    </message>
    <message>
        <source>the camera&apos;s model (Model)</source>
        <translation>das Modell der Kamera (Model)</translation>
    </message>
    <message>
        <source>the camera body&apos;s serial number (SerialNumber, BodySerialNumber, InternalSerialNumber)</source>
        <translation>die Seriennummer des Kameragehäuses (SerialNumber, BodySerialNumber, InternalSerialNumber)</translation>
    </message>
    <message>
        <source>the lens (LensModel, else Lens, else LensID)</source>
        <translation>das Objektiv (LensModel, sonst Lens, sonst LensID)</translation>
    </message>
    <message>
        <source>latitude in decimal degrees, south negative (GPSLatitude)</source>
        <translation>Breite in Dezimalgrad, Süden negativ (GPSLatitude)</translation>
    </message>
    <message>
        <source>longitude in decimal degrees, west negative (GPSLongitude)</source>
        <translation>Länge in Dezimalgrad, Westen negativ (GPSLongitude)</translation>
    </message>
    <message>
        <source>altitude in whole metres, below sea level negative (GPSAltitude)</source>
        <translation>Höhe in ganzen Metern, unter dem Meeresspiegel negativ (GPSAltitude)</translation>
    </message>
    <message>
        <source>the city (City, else LocationShownCity)</source>
        <translation>die Stadt (City, sonst LocationShownCity)</translation>
    </message>
    <message>
        <source>the place within the city (Sub-location, else Location)</source>
        <translation>der Ort innerhalb der Stadt (Sub-location, sonst Location)</translation>
    </message>
    <message>
        <source>the state or province (State, else Province-State)</source>
        <translation>das Bundesland oder die Provinz (State, sonst Province-State)</translation>
    </message>
    <message>
        <source>the country (Country, else Country-PrimaryLocationName)</source>
        <translation>das Land (Country, sonst Country-PrimaryLocationName)</translation>
    </message>
    <message>
        <source>the country&apos;s code (CountryCode, else Country-PrimaryLocationCode)</source>
        <translation>der Ländercode (CountryCode, sonst Country-PrimaryLocationCode)</translation>
    </message>
    <message>
        <source>capital letters</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>small letters</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <source>a capital at the start of each word</source>
        <translation>ein Großbuchstabe am Anfang jedes Worts</translation>
    </message>
    <message>
        <source>no white space at either end</source>
        <translation>ohne Leerraum an den Enden</translation>
    </message>
    <message>
        <source>the first N characters</source>
        <translation>die ersten N Zeichen</translation>
    </message>
    <message>
        <source>Write a date part (year, month, day, hour, minute, second) or a format such as %Y-%m-%d</source>
        <translation>Geben Sie einen Datumsteil (year, month, day, hour, minute, second) oder ein Format wie %Y-%m-%d an</translation>
    </message>
    <message>
        <source>Unknown date format code at the end of &quot;%1&quot;; use %Y %y %m %d %H %M %S %B %b %A %a %j or %%</source>
        <translation>Unbekannter Datumscode am Ende von „%1“; verwenden Sie %Y %y %m %d %H %M %S %B %b %A %a %j oder %%</translation>
    </message>
    <message>
        <source>This token takes no argument</source>
        <translation>Dieser Platzhalter nimmt kein Argument</translation>
    </message>
    <message>
        <source>Write the tag&apos;s name after &quot;metadata:&quot;, for example {metadata:City}</source>
        <translation>Schreiben Sie den Namen des Tags nach „metadata:“, zum Beispiel {metadata:City}</translation>
    </message>
    <message>
        <source>Write a width, then any of :day, :folder, :taken, :start=N (for example 3:day:taken)</source>
        <translation>Geben Sie eine Breite an, dann beliebig :day, :folder, :taken, :start=N (zum Beispiel 3:day:taken)</translation>
    </message>
</context>
<context>
    <name>UndoConfirmDialog</name>
    <message>
        <source>Undo Last Batch</source>
        <translation>Letzten Stapel rückgängig machen</translation>
    </message>
    <message>
        <source>Names and metadata to restore</source>
        <translation>Wiederherzustellende Namen und Metadaten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>UnitMark</name>
    <message>
        <source>%1 pair</source>
        <translation>%1-Paar</translation>
    </message>
</context>
<context>
    <name>WholeFileCopy</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot copy %1: %2</source>
        <translation>%1 kann nicht kopiert werden: %2</translation>
    </message>
</context>
<context>
    <name>WorkflowBar</name>
    <message>
        <source>Metadata template</source>
        <translation>Metadatenvorlage</translation>
    </message>
    <message>
        <source>Naming convention</source>
        <translation>Umbenennungsregel</translation>
    </message>
    <message>
        <source>Choose a metadata template</source>
        <translation>Metadatenvorlage wählen</translation>
    </message>
    <message>
        <source>Choose a naming convention</source>
        <translation>Umbenennungsregel wählen</translation>
    </message>
</context>
<context>
    <name>WorkflowSelector</name>
    <message>
        <source>Open Workflows</source>
        <translation>Arbeitsabläufe öffnen</translation>
    </message>
</context>
</TS>
