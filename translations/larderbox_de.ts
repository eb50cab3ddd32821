<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Larderbox</source>
        <translation>Über Larderbox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Larderbox 1.0</source>
        <translation>Larderbox 1.0</translation>
    </message>
    <message>
        <source>Grocery lists in the walking order of your store.</source>
        <translation>Einkaufslisten, sortiert nach Ihrem Weg durchs Geschäft.</translation>
    </message>
    <message>
        <source>Copyright © 2026 The Larderbox developers</source>
        <translation>Copyright © 2026 Die Larderbox-Entwickler</translation>
    </message>
    <message>
        <source>Larderbox %1</source>
        <translation>Larderbox %1</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later</source>
        <translation>Freie Software unter der GNU GPL, Version 3 oder neuer</translation>
    </message>
</context>
<context>
    <name>CatalogueCsv</name>
    <message>
        <source>The file is empty: it has no header row.</source>
        <translation>Die Datei ist leer: Sie hat keine Kopfzeile.</translation>
    </message>
    <message>
        <source>Line %1 is not UTF-8 text.</source>
        <translation>Zeile %1 ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Line %1 does not begin with the headers &quot;Name&quot; and &quot;Category&quot;.</source>
        <translation>Zeile %1 beginnt nicht mit den Spaltenköpfen „Name“ und „Kategorie“.</translation>
    </message>
    <message>
        <source>The database refused the import, so nothing was imported: %1</source>
        <translation>Die Datenbank hat den Import abgelehnt, daher wurde nichts importiert: %1</translation>
    </message>
    <message>
        <source>The catalogue could not be read from the database: %1</source>
        <translation>Der Katalog konnte nicht aus der Datenbank gelesen werden: %1</translation>
    </message>
    <message>
        <source>Items added: %1
Categories added: %2
Stores added: %3
Aisles added: %4
Items placed in aisles: %5</source>
        <translation>Neue Artikel: %1
Neue Kategorien: %2
Neue Geschäfte: %3
Neue Gänge: %4
In Gänge eingeordnete Artikel: %5</translation>
    </message>
    <message>
        <source>Rows skipped (blank name, too few cells or no category): %1, on lines %2</source>
        <translation>Übersprungene Zeilen (leerer Name, zu wenige Zellen oder keine Kategorie): %1, in den Zeilen %2</translation>
    </message>
    <message>
        <source>There is not enough memory to read the file.</source>
        <translation>Zum Lesen der Datei reicht der Speicher nicht aus.</translation>
    </message>
    <message>
        <source>Line %1 is not valid CSV: a quotation mark is out of place.</source>
        <translation>Zeile %1 ist kein gültiges CSV: Ein Anführungszeichen steht an falscher Stelle.</translation>
    </message>
    <message>
        <source>Line %1 is not valid CSV: a quoted cell is never closed.</source>
        <translation>Zeile %1 ist kein gültiges CSV: Eine Zelle in Anführungszeichen wird nie geschlossen.</translation>
    </message>
    <message>
        <source>Line %1: column %2 repeats the store &quot;%3&quot; of column %4.</source>
        <translation>Zeile %1: Spalte %2 wiederholt das Geschäft „%3“ aus Spalte %4.</translation>
    </message>
    <message>
        <source>Nothing changed: the catalogue already holds everything in the file.</source>
        <translation>Nichts geändert: Der Katalog enthält bereits alles aus der Datei.</translation>
    </message>
    <message>
        <source>Stores whose walking order changed: %1</source>
        <translation>Geschäfte mit neuer Reihenfolge der Gänge: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Geschäft</translation>
    </message>
    <message>
        <source>Aisle</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>The file begins as UTF-16 text but is not valid UTF-16.</source>
        <translation>Die Datei beginnt als UTF-16-Text, ist aber kein gültiges UTF-16.</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text.</source>
        <translation>Die Datei ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Items moved to another category: %1</source>
        <translation>In eine andere Kategorie verschobene Artikel: %1</translation>
    </message>
    <message>
        <source>Line %1 repeats the item table&apos;s header after the store table. Item rows go in the first table, before the store table.</source>
        <translation>Zeile %1 wiederholt nach der Geschäftstabelle die Kopfzeile der Artikeltabelle. Artikelzeilen gehören in die erste Tabelle, vor die Geschäftstabelle.</translation>
    </message>
    <message>
        <source>Line %1 repeats the item table&apos;s header after the category table. Item rows go in the first table, before the store table.</source>
        <translation>Zeile %1 wiederholt nach der Kategorietabelle die Kopfzeile der Artikeltabelle. Artikelzeilen gehören in die erste Tabelle, vor die Geschäftstabelle.</translation>
    </message>
    <message>
        <source>Line %1 has more cells than the store table&apos;s two columns (Store, Aisle). Item rows go in the first table, before the store table.</source>
        <translation>Zeile %1 hat mehr Zellen als die zwei Spalten der Geschäftstabelle (Store, Aisle). Artikelzeilen gehören in die erste Tabelle, vor die Geschäftstabelle.</translation>
    </message>
    <message>
        <source>Line %1 has more cells than the category table&apos;s one column (Category). Item rows go in the first table, before the store table.</source>
        <translation>Zeile %1 hat mehr Zellen als die eine Spalte der Kategorietabelle (Category). Artikelzeilen gehören in die erste Tabelle, vor die Geschäftstabelle.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The file is larger than 64 MiB, far more than any catalogue.</source>
        <translation>Die Datei ist größer als 64 MiB, weit mehr als jeder Katalog.</translation>
    </message>
</context>
<context>
    <name>CatalogueTransferActions</name>
    <message>
        <source>Import Items</source>
        <translation>Artikel importieren</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;All Files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Nothing was imported from &quot;%1&quot;:
%2</source>
        <translation>Aus „%1“ wurde nichts importiert:
%2</translation>
    </message>
    <message>
        <source>Export Catalogue</source>
        <translation>Katalog exportieren</translation>
    </message>
    <message>
        <source>The catalogue could not be exported to &quot;%1&quot;:
%2</source>
        <translation>Der Katalog konnte nicht nach „%1“ exportiert werden:
%2</translation>
    </message>
    <message>
        <source>This file is not UTF-8. Read it as Western European (Windows-1252)?</source>
        <translation>Diese Datei ist nicht in UTF-8. Als Westeuropäisch (Windows-1252) lesen?</translation>
    </message>
</context>
<context>
    <name>DatabaseBackups</name>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; does not read back as a sound database.</source>
        <translation>Die Kopie „%1“ lässt sich nicht als intakte Datenbank zurücklesen.</translation>
    </message>
    <message>
        <source>There is no sound backup in &quot;%1&quot;.</source>
        <translation>In „%1“ gibt es keine intakte Sicherung.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnection</name>
    <message>
        <source>No folder for Larderbox&apos;s data is known: the home folder is not set.</source>
        <translation>Es ist kein Ordner für die Daten von Larderbox bekannt: Der Persönliche Ordner ist nicht festgelegt.</translation>
    </message>
    <message>
        <source>Larderbox keeps its catalogue and list in the folder &quot;%1&quot;, but that folder cannot be made:
%2

Larderbox will not keep them anywhere else. Make the folder, or clear the way to it, then start Larderbox again.</source>
        <translation>Larderbox bewahrt Katalog und Liste im Ordner „%1“ auf, aber dieser Ordner kann nicht angelegt werden:
%2

Larderbox legt sie nirgendwo anders ab. Legen Sie den Ordner an oder machen Sie den Weg dorthin frei, und starten Sie Larderbox dann erneut.</translation>
    </message>
</context>
<context>
    <name>DatabaseHealth</name>
    <message>
        <source>database disk image is malformed</source>
        <translation>die Datenbankdatei ist beschädigt</translation>
    </message>
    <message>
        <source>some of the tables are missing</source>
        <translation>einige Tabellen fehlen</translation>
    </message>
    <message>
        <source>the tables could not be created</source>
        <translation>die Tabellen konnten nicht angelegt werden</translation>
    </message>
    <message>
        <source>unable to open database file</source>
        <translation>die Datenbankdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it holds none of the tables</source>
        <translation>sie enthält keine der Tabellen</translation>
    </message>
    <message>
        <source>the database is not empty</source>
        <translation>die Datenbank ist nicht leer</translation>
    </message>
</context>
<context>
    <name>DatabaseSession</name>
    <message>
        <source>Unavailable: the database cannot be changed (%1).</source>
        <translation>Nicht verfügbar: Die Datenbank kann nicht geändert werden (%1).</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Today&apos;s backup of the database &quot;%1&quot; could not be written to &quot;%2&quot;:
%3

Larderbox carries on without it.</source>
        <translation>Die heutige Sicherung der Datenbank „%1“ konnte nicht nach „%2“ geschrieben werden:
%3

Larderbox arbeitet ohne sie weiter.</translation>
    </message>
    <message>
        <source>Database in Use</source>
        <translation>Datenbank in Gebrauch</translation>
    </message>
    <message>
        <source>Another program is using the database &quot;%1&quot;:
%2

Close that program, then try again.</source>
        <translation>Ein anderes Programm verwendet die Datenbank „%1“:
%2

Schließen Sie dieses Programm und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>There is no backup of it yet.</source>
        <translation>Es gibt noch keine Sicherung davon.</translation>
    </message>
    <message>
        <source>To restore the newest backup, quit Larderbox, then copy
%1
over
%2</source>
        <translation>Um die neueste Sicherung wiederherzustellen, beenden Sie Larderbox und kopieren Sie dann
%1
über
%2</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is damaged:
%2

Larderbox will not change it. %3</source>
        <translation>Die Datenbank „%1“ ist beschädigt:
%2

Larderbox ändert sie nicht. %3</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; cannot be changed:
%2

The catalogue and the stores can be read but not edited.</source>
        <translation>Die Datenbank „%1“ kann nicht geändert werden:
%2

Katalog und Geschäfte können gelesen, aber nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; cannot be set up:
%2

The file has been left as it is.</source>
        <translation>Die Datenbank „%1“ kann nicht eingerichtet werden:
%2

Die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>It does not hold all of the tables Larderbox needs (%1).</source>
        <translation>Sie enthält nicht alle Tabellen, die Larderbox braucht (%1).</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; cannot be used:
%2

The file has been left as it is.</source>
        <translation>Die Datenbank „%1“ kann nicht verwendet werden:
%2

Die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>Empty Database</source>
        <translation>Leere Datenbank</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; holds no catalogue, but there is a backup of one:
%2

Restore that backup? Yes restores it; No starts with the sample catalogue instead. The backups are kept either way.</source>
        <translation>Die Datenbank „%1“ enthält keinen Katalog, aber es gibt eine Sicherung davon:
%2

Diese Sicherung wiederherstellen? Ja stellt sie wieder her; Nein beginnt stattdessen mit dem Beispielkatalog. Die Sicherungen bleiben in jedem Fall erhalten.</translation>
    </message>
    <message>
        <source>The backup could not be restored to &quot;%1&quot;:
%2

The file has been left as it is.</source>
        <translation>Die Sicherung konnte nicht nach „%1“ wiederhergestellt werden:
%2

Die Datei wurde unverändert gelassen.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>Database Not Read</source>
        <translation>Datenbank nicht gelesen</translation>
    </message>
    <message>
        <source>Larderbox could not read from the database &quot;%1&quot;:
%2

What the window shows may be incomplete, and nothing that depends on what could not be read has been changed.</source>
        <translation>Larderbox konnte nicht aus der Datenbank „%1“ lesen:
%2

Was das Fenster zeigt, ist womöglich unvollständig, und nichts, das vom nicht Gelesenen abhängt, wurde geändert.</translation>
    </message>
</context>
<context>
    <name>EditItemDialog</name>
    <message>
        <source>Edit Item</source>
        <translation>Artikel bearbeiten</translation>
    </message>
    <message>
        <source>Choose the item&apos;s category.</source>
        <translation>Wählen Sie die Kategorie des Artikels.</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Kategorie:</translation>
    </message>
    <message>
        <source>&amp;Aisle in %1:</source>
        <translation>&amp;Gang in %1:</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Ohne Gang</translation>
    </message>
</context>
<context>
    <name>EditStoreItemDialog</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Aisle:</source>
        <translation>&amp;Gang:</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n Artikel</numerusform>
            <numerusform>%n Artikel</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileNameCheck</name>
    <message>
        <source>The file name holds a line break or another control character. Please choose a name without one.</source>
        <translation>Der Dateiname enthält einen Zeilenumbruch oder ein anderes Steuerzeichen. Bitte wählen Sie einen Namen ohne.</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>FindField</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>ItemTreeFilter</name>
    <message>
        <source>Return adds &quot;%1&quot; to the catalogue.</source>
        <translation>Eingabe fügt „%1“ dem Katalog hinzu.</translation>
    </message>
    <message>
        <source>Return adds &quot;%1&quot; to the catalogue, and %2 of it to the list.</source>
        <translation>Eingabe fügt „%1“ dem Katalog hinzu und %2 davon der Liste.</translation>
    </message>
</context>
<context>
    <name>KeptListSession</name>
    <message>
        <source>Kept List</source>
        <translation>Aufbewahrte Liste</translation>
    </message>
    <message>
        <source>The list could not be kept in &quot;%1&quot;:
%2

Closing now loses the changes made since it was last kept. To keep them, cancel and save the list to a file.</source>
        <translation>Die Liste konnte nicht in „%1“ aufbewahrt werden:
%2

Wenn Sie jetzt schließen, gehen die Änderungen seit dem letzten Aufbewahren verloren. Um sie zu behalten, brechen Sie ab und speichern Sie die Liste in eine Datei.</translation>
    </message>
    <message>
        <source>The list could not be kept in &quot;%1&quot;: %2</source>
        <translation>Die Liste konnte nicht in „%1“ aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>The list could not be kept in &quot;%1&quot;:
%2

Larderbox tries again with every change. Until it succeeds, the changes live only in this window; save the list to a file to be sure of them.</source>
        <translation>Die Liste konnte nicht in „%1“ aufbewahrt werden:
%2

Larderbox versucht es bei jeder Änderung erneut. Bis dahin gibt es die Änderungen nur in diesem Fenster; speichern Sie die Liste in eine Datei, um sicherzugehen.</translation>
    </message>
    <message>
        <source>The list kept from the last run could not be read:
%1

The file has been moved to &quot;%2&quot;. Larderbox starts with an empty list.</source>
        <translation>Die beim letzten Mal aufbewahrte Liste konnte nicht gelesen werden:
%1

Die Datei wurde nach „%2“ verschoben. Larderbox beginnt mit einer leeren Liste.</translation>
    </message>
    <message>
        <source>The list kept from the last run could not be read:
%1

The file &quot;%2&quot; could not be moved aside either, so it has been left as it is and the list is not kept until it is moved or removed.</source>
        <translation>Die beim letzten Mal aufbewahrte Liste konnte nicht gelesen werden:
%1

Die Datei „%2“ konnte auch nicht beiseitegelegt werden. Sie bleibt daher unverändert, und die Liste wird nicht aufbewahrt, bis die Datei verschoben oder entfernt ist.</translation>
    </message>
    <message>
        <source>The list&apos;s address for the phone could not be kept in &quot;%1&quot;: %2</source>
        <translation>Die Adresse der Liste für das Telefon konnte nicht in „%1“ gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>KeptPageAddress</name>
    <message>
        <source>It is a link, not a regular file.</source>
        <translation>Sie ist eine Verknüpfung, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It belongs to another user.</source>
        <translation>Sie gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>Other users may read or change it.</source>
        <translation>Andere Benutzer dürfen sie lesen oder ändern.</translation>
    </message>
    <message>
        <source>It is not in the expected form.</source>
        <translation>Sie hat nicht die erwartete Form.</translation>
    </message>
</context>
<context>
    <name>LineTickMenu</name>
    <message>
        <source>Tick %1 as Bought</source>
        <translation>%1 als gekauft abhaken</translation>
    </message>
    <message>
        <source>Mark %1 Not in the Shop</source>
        <translation>%1 als nicht im Laden markieren</translation>
    </message>
    <message>
        <source>Set %1 Back to Buy</source>
        <translation>%1 wieder auf zu kaufen setzen</translation>
    </message>
    <message>
        <source>&amp;Bought</source>
        <translation>&amp;Gekauft</translation>
    </message>
    <message>
        <source>&amp;Not in the Shop</source>
        <translation>&amp;Nicht im Laden</translation>
    </message>
    <message>
        <source>&amp;Still to Buy</source>
        <translation>Noch zu &amp;kaufen</translation>
    </message>
    <message>
        <source>Ticks from the phone</source>
        <translation>Haken vom Telefon</translation>
    </message>
</context>
<context>
    <name>ListEdits</name>
    <message>
        <source>Add %1 with Coupon</source>
        <translation>%1 mit Coupon hinzufügen</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Add %1 × %2 with Coupon</source>
        <translation>%1 × %2 mit Coupon hinzufügen</translation>
    </message>
    <message>
        <source>Add %1 × %2</source>
        <translation>%1 × %2 hinzufügen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read from the database, so it was not added.</source>
        <translation>„%1“ konnte nicht aus der Datenbank gelesen werden und wurde daher nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted, and its lines are off the list; the list&apos;s earlier changes can no longer be undone.</source>
        <translation>„%1“ wurde gelöscht, und seine Zeilen sind von der Liste entfernt; die früheren Änderungen der Liste lassen sich nicht mehr rückgängig machen.</translation>
    </message>
    <message>
        <source>Remove %1 with Coupon</source>
        <translation>%1 mit Coupon entfernen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>ListExportActions</name>
    <message>
        <source>Export PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The list is on the clipboard.</source>
        <translation>Die Liste ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Export Text</source>
        <translation>Als Text exportieren</translation>
    </message>
    <message>
        <source>Markdown Files (*.md)</source>
        <translation>Markdown-Dateien (*.md)</translation>
    </message>
    <message>
        <source>The list could not be exported to &quot;%1&quot;:
%2</source>
        <translation>Die Liste konnte nicht nach „%1“ exportiert werden:
%2</translation>
    </message>
</context>
<context>
    <name>ListExporter</name>
    <message>
        <source>The PDF could not be written.</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>The item %1 has the quantity %2; a list file holds only quantities of 1 or more.</source>
        <translation>Der Artikel %1 hat die Menge %2; eine Listendatei nimmt nur Mengen ab 1 auf.</translation>
    </message>
    <message>
        <source>Line %1: the %2 %3 is not a whole number.</source>
        <translation>Zeile %1: %3 ist als %2 keine ganze Zahl.</translation>
    </message>
    <message>
        <source>item id</source>
        <translation>Artikelnummer</translation>
    </message>
    <message>
        <source>Line %1: the item id %2 is not valid; ids start at 1.</source>
        <translation>Zeile %1: Die Artikelnummer %2 ist ungültig; Nummern beginnen bei 1.</translation>
    </message>
    <message>
        <source>coupon flag</source>
        <translation>Coupon-Kennzeichen</translation>
    </message>
    <message>
        <source>quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Line %1: the quantity %2 is less than 1.</source>
        <translation>Zeile %1: Die Menge %2 ist kleiner als 1.</translation>
    </message>
    <message>
        <source>Line %1: the entry that starts here is cut short; an entry has four lines.</source>
        <translation>Zeile %1: Der hier beginnende Eintrag ist unvollständig; ein Eintrag hat vier Zeilen.</translation>
    </message>
    <message>
        <source>The list has %1 entries; a list file holds at most %2.</source>
        <translation>Die Liste hat %1 Einträge; eine Listendatei nimmt höchstens %2 auf.</translation>
    </message>
    <message>
        <source>The list would make a file larger than 16 MiB, which cannot be loaded again.</source>
        <translation>Die Liste ergäbe eine Datei über 16 MiB, die sich nicht wieder laden ließe.</translation>
    </message>
    <message>
        <source>The file is larger than 16 MiB, far more than any list.</source>
        <translation>Die Datei ist größer als 16 MiB, weit mehr als jede Liste.</translation>
    </message>
    <message>
        <source>The file holds %1 entries; a list holds at most %2.</source>
        <translation>Die Datei enthält %1 Einträge; eine Liste enthält höchstens %2.</translation>
    </message>
    <message>
        <source>Line %1: the name holds a carriage return that does not end the line.</source>
        <translation>Zeile %1: Der Name enthält einen Wagenrücklauf, der die Zeile nicht beendet.</translation>
    </message>
    <message>
        <source>Line %1: %2 is no coupon flag with a tick.</source>
        <translation>Zeile %1: %2 ist kein Coupon-Kennzeichen mit Haken.</translation>
    </message>
    <message>
        <source>It is a folder, not a list file.</source>
        <translation>Das ist ein Ordner, keine Listendatei.</translation>
    </message>
    <message>
        <source>It is not a regular file but a pipe, a socket or a device, which holds no list.</source>
        <translation>Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät, und enthält keine Liste.</translation>
    </message>
</context>
<context>
    <name>ListFileActions</name>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>The list could not be saved to &quot;%1&quot;:
%2</source>
        <translation>Die Liste konnte nicht in „%1“ gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Load %1</source>
        <translation>%1 laden</translation>
    </message>
    <message>
        <source>The list could not be loaded from &quot;%1&quot;:
%2</source>
        <translation>Die Liste konnte nicht aus „%1“ geladen werden:
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be found. It may be on a drive or share that is not connected just now.

Take it off the recent lists?</source>
        <translation>„%1“ wurde nicht gefunden. Vielleicht liegt die Datei auf einem Laufwerk oder einer Freigabe, die gerade nicht verbunden ist.

Aus den zuletzt geöffneten Listen entfernen?</translation>
    </message>
</context>
<context>
    <name>ListHistory</name>
    <message>
        <source>New List</source>
        <translation>Neue Liste</translation>
    </message>
    <message>
        <source>%1[*] - Larderbox</source>
        <translation>%1[*] - Larderbox</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
</context>
<context>
    <name>ListPage</name>
    <message>
        <source>Grocery list for </source>
        <translation>Einkaufsliste für </translation>
    </message>
    <message>
        <source> on </source>
        <translation> am </translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Ohne Gang</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>the locale whose day and month names the page&apos;s date uses</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>ddd MMM d, yyyy</source>
        <comment>the page&apos;s date, as a QLocale::toString pattern</comment>
        <translation>ddd, d. MMM yyyy</translation>
    </message>
    <message>
        <source> (coupon)</source>
        <translation> (Coupon)</translation>
    </message>
    <message>
        <source>%1: bought</source>
        <translation>%1: gekauft</translation>
    </message>
    <message>
        <source>%1: not in the shop</source>
        <translation>%1: nicht im Laden</translation>
    </message>
    <message>
        <source>%1: still to buy</source>
        <translation>%1: noch zu kaufen</translation>
    </message>
</context>
<context>
    <name>ListPrinter</name>
    <message>
        <source>The printer &quot;%1&quot; could not be printed on.</source>
        <translation>Auf dem Drucker „%1“ konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be written.</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>Nothing was printed.</source>
        <translation>Es wurde nichts gedruckt.</translation>
    </message>
</context>
<context>
    <name>ListText</name>
    <message>
        <source> (coupon)</source>
        <translation> (Coupon)</translation>
    </message>
    <message>
        <source>Grocery list</source>
        <translation>Einkaufsliste</translation>
    </message>
</context>
<context>
    <name>LivePageScript</name>
    <message>
        <source>All ticks have reached home.</source>
        <translation>Alle Haken sind zu Hause angekommen.</translation>
    </message>
    <message>
        <source>Home is out of reach; new ticks wait on this phone.</source>
        <translation>Zu Hause ist nicht erreichbar; neue Haken warten auf diesem Telefon.</translation>
    </message>
    <message>
        <source>This list is no longer on the computer. Ticks stay on this phone: use Copy result.</source>
        <translation>Diese Liste ist nicht mehr auf dem Computer. Die Haken bleiben auf diesem Telefon: Nutzen Sie „Ergebnis kopieren“.</translation>
    </message>
    <message>
        <source>Keep for the shop</source>
        <translation>Für den Laden behalten</translation>
    </message>
    <message>
        <source>No signal in the shop? Keep this page on the phone before you go: it opens without the computer, with its ticks, and its Copy result comes home by Paste Shopping Result.</source>
        <translation>Kein Empfang im Laden? Behalten Sie diese Seite vor dem Losgehen auf dem Telefon: Sie öffnet sich ohne den Computer, mit ihren Haken, und ihr „Ergebnis kopieren“ kommt über „Einkaufsergebnis einfügen“ nach Hause.</translation>
    </message>
    <message>
        <source>Kept as &quot;%1&quot; in the phone&apos;s downloads: open it in the shop.</source>
        <translation>Als „%1“ in den Downloads des Telefons behalten: Öffnen Sie sie im Laden.</translation>
    </message>
    <message>
        <source>Ticks have not reached home yet, and without the computer this page cannot come back.</source>
        <translation>Haken sind noch nicht zu Hause angekommen, und ohne den Computer kann diese Seite nicht zurückkommen.</translation>
    </message>
    <message numerus="yes">
        <source>%n ticks wait on this phone until home is in reach.</source>
        <translation>
            <numerusform>%n Haken wartet auf diesem Telefon, bis zu Hause erreichbar ist.</numerusform>
            <numerusform>%n Haken warten auf diesem Telefon, bis zu Hause erreichbar ist.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Larderbox</source>
        <translation>Larderbox</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add W/ Coupon</source>
        <translation>Mit Coupon dazu</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Rem W/ Coupon</source>
        <translation>Mit Coupon weg</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Geschäft</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Manage Items</source>
        <translation>Artikel verwalten</translation>
    </message>
    <message>
        <source>Manage Categories</source>
        <translation>Kategorien verwalten</translation>
    </message>
    <message>
        <source>Print Grocery List</source>
        <translation>Einkaufsliste drucken</translation>
    </message>
    <message>
        <source>Manage Stores</source>
        <translation>Geschäfte verwalten</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>About Larderbox</source>
        <translation>Über Larderbox</translation>
    </message>
    <message>
        <source>Find items</source>
        <translation>Artikel suchen</translation>
    </message>
    <message>
        <source>Remove %1 with Coupon</source>
        <translation>%1 mit Coupon entfernen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>&amp;Find Items</source>
        <translation>Artikel &amp;suchen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the catalogue, which cannot be changed now.</source>
        <translation>„%1“ ist nicht im Katalog, und der kann gerade nicht geändert werden.</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Catalogue</source>
        <translation>&amp;Katalog</translation>
    </message>
    <message>
        <source>Manage &amp;Items</source>
        <translation>&amp;Artikel verwalten</translation>
    </message>
    <message>
        <source>Manage &amp;Categories</source>
        <translation>&amp;Kategorien verwalten</translation>
    </message>
    <message>
        <source>Manage &amp;Stores</source>
        <translation>&amp;Geschäfte verwalten</translation>
    </message>
    <message>
        <source>&amp;New List</source>
        <translation>&amp;Neue Liste</translation>
    </message>
    <message>
        <source>&amp;Open List…</source>
        <translation>Liste ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Open a Saved List</source>
        <translation>Eine gespeicherte Liste öffnen</translation>
    </message>
    <message>
        <source>&amp;Save List…</source>
        <translation>Liste &amp;speichern …</translation>
    </message>
    <message>
        <source>Save the List to a File</source>
        <translation>Die Liste in einer Datei speichern</translation>
    </message>
    <message>
        <source>Preview the Printed Grocery List</source>
        <translation>Vorschau der gedruckten Einkaufsliste</translation>
    </message>
    <message>
        <source>Save the Grocery List as a PDF File</source>
        <translation>Einkaufsliste als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>Copy the Grocery List as Text</source>
        <translation>Einkaufsliste als Text kopieren</translation>
    </message>
    <message>
        <source>Save the Grocery List as a Markdown File</source>
        <translation>Einkaufsliste als Markdown-Datei speichern</translation>
    </message>
    <message>
        <source>Type an item&apos;s name in the find field and press Return to add it to the list.</source>
        <translation>Tippen Sie den Namen eines Artikels in das Suchfeld und drücken Sie die Eingabetaste, um ihn auf die Liste zu setzen.</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Artikel hinzufügen</translation>
    </message>
    <message>
        <source>S&amp;tore:</source>
        <translation>&amp;Geschäft:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Print List</source>
        <translation>Liste &amp;drucken</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über Larderbox</translation>
    </message>
    <message>
        <source>&amp;Import Items…</source>
        <translation>Artikel &amp;importieren …</translation>
    </message>
    <message>
        <source>Export C&amp;atalogue…</source>
        <translation>&amp;Katalog exportieren …</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau …</translation>
    </message>
    <message>
        <source>Export P&amp;DF…</source>
        <translation>Als &amp;PDF exportieren …</translation>
    </message>
    <message>
        <source>&amp;Copy List</source>
        <translation>Liste k&amp;opieren</translation>
    </message>
    <message>
        <source>Export &amp;Text…</source>
        <translation>Als &amp;Text exportieren …</translation>
    </message>
    <message>
        <source>Export Shopping Pa&amp;ge…</source>
        <translation>&amp;Einkaufsseite exportieren …</translation>
    </message>
    <message>
        <source>Send to P&amp;hone…</source>
        <translation>&amp;An das Telefon senden …</translation>
    </message>
    <message>
        <source>&amp;Paste Shopping Result</source>
        <translation>Einkaufsergebnis &amp;einfügen</translation>
    </message>
    <message>
        <source>Finish &amp;Trip</source>
        <translation>Einkauf &amp;abschließen</translation>
    </message>
</context>
<context>
    <name>ManageCategoriesDialog</name>
    <message>
        <source>Manage Categories</source>
        <translation>Kategorien verwalten</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Error Deleting Category</source>
        <translation>Fehler beim Löschen der Kategorie</translation>
    </message>
    <message>
        <source>Rename Category</source>
        <translation>Kategorie umbenennen</translation>
    </message>
    <message>
        <source>The category could not be deleted:
%1</source>
        <translation>Die Kategorie konnte nicht gelöscht werden:
%1</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; still has items.
Move them to another category or delete them first.</source>
        <translation>Die Kategorie „%1“ hat noch Artikel.
Verschieben Sie sie zuerst in eine andere Kategorie, oder löschen Sie sie.</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; still has items, and there is no other category to move them to.
Add a category first, or delete the items in Manage Items.</source>
        <translation>Die Kategorie „%1“ hat noch Artikel, und es gibt keine andere Kategorie, in die sie verschoben werden können.
Legen Sie zuerst eine Kategorie an, oder löschen Sie die Artikel unter „Artikel verwalten“.</translation>
    </message>
    <message>
        <source>There is already a category named &quot;%1&quot;.</source>
        <translation>Es gibt schon eine Kategorie namens „%1“.</translation>
    </message>
    <message>
        <source>The category could not be renamed:
%1</source>
        <translation>Die Kategorie konnte nicht umbenannt werden:
%1</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Category &amp;Name:</source>
        <translation>&amp;Name der Kategorie:</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; still has items.
&amp;Move them to this category, then delete &quot;%1&quot;:</source>
        <translation>Die Kategorie „%1“ hat noch Artikel.
In &amp;diese Kategorie verschieben und dann „%1“ löschen:</translation>
    </message>
    <message>
        <source>Move and &amp;Delete</source>
        <translation>&amp;Verschieben und löschen</translation>
    </message>
    <message>
        <source>&amp;New Name:</source>
        <translation>&amp;Neuer Name:</translation>
    </message>
</context>
<context>
    <name>ManageItemsDialog</name>
    <message>
        <source>Manage Items</source>
        <translation>Artikel verwalten</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Artikel hinzufügen</translation>
    </message>
    <message>
        <source>There are no categories yet.
Create a category first (Manage Categories).</source>
        <translation>Es gibt noch keine Kategorien.
Legen Sie zuerst eine an (Kategorien verwalten).</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>Artikel bearbeiten</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Artikel löschen</translation>
    </message>
    <message>
        <source>Error Deleting Item</source>
        <translation>Fehler beim Löschen des Artikels</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; already has an item named &quot;%2&quot;.
Keep both items?</source>
        <translation>Die Kategorie „%1“ hat schon einen Artikel namens „%2“.
Beide Artikel behalten?</translation>
    </message>
    <message>
        <source>%1 × %2 with coupon</source>
        <translation>%1 × %2 mit Coupon</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Delete the item &quot;%1&quot;?
It is also taken out of every store&apos;s aisles.
This cannot be undone.</source>
        <translation>Den Artikel „%1“ löschen?
Er wird auch aus den Gängen aller Geschäfte entfernt.
Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete the item &quot;%1&quot;?
It is also taken out of every store&apos;s aisles, and these lines go off the list:
%2
This cannot be undone.</source>
        <translation>Den Artikel „%1“ löschen?
Er wird auch aus den Gängen aller Geschäfte entfernt, und diese Zeilen verschwinden von der Liste:
%2
Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The item could not be deleted:
%1</source>
        <translation>Der Artikel konnte nicht gelöscht werden:
%1</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Place Item</source>
        <translation>Artikel einordnen</translation>
    </message>
</context>
<context>
    <name>ManageStoreAisles</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Aisles</source>
        <translation>Gänge</translation>
    </message>
    <message>
        <source>Drag aisles to set order</source>
        <translation>Gänge in die Reihenfolge ziehen, in der Sie sie ablaufen</translation>
    </message>
    <message>
        <source>%1 Aisles</source>
        <translation>%1 – Gänge</translation>
    </message>
    <message>
        <source>Add Aisle</source>
        <translation>Gang hinzufügen</translation>
    </message>
    <message>
        <source>Rename Aisle</source>
        <translation>Gang umbenennen</translation>
    </message>
    <message>
        <source>Error Renaming Aisle</source>
        <translation>Fehler beim Umbenennen des Gangs</translation>
    </message>
    <message>
        <source>Error Deleting Aisle</source>
        <translation>Fehler beim Löschen des Gangs</translation>
    </message>
    <message>
        <source>Aisle Order</source>
        <translation>Reihenfolge der Gänge</translation>
    </message>
    <message>
        <source>Move the aisle one place up in the walking order (Alt+Up)</source>
        <translation>Den Gang in der Laufreihenfolge um eine Stelle nach oben schieben (Alt+Hoch)</translation>
    </message>
    <message>
        <source>Move the aisle one place down in the walking order (Alt+Down)</source>
        <translation>Den Gang in der Laufreihenfolge um eine Stelle nach unten schieben (Alt+Runter)</translation>
    </message>
    <message>
        <source>The aisle could not be deleted:
%1</source>
        <translation>Der Gang konnte nicht gelöscht werden:
%1</translation>
    </message>
    <message>
        <source>The aisle could not be renamed:
%1</source>
        <translation>Der Gang konnte nicht umbenannt werden:
%1</translation>
    </message>
    <message>
        <source>Delete Aisle</source>
        <translation>Gang löschen</translation>
    </message>
    <message>
        <source>Items are still placed in the aisle &quot;%1&quot;.
Take them out of it first: in Edit Items, select them and choose Clear Aisle. The items stay in the catalogue.</source>
        <translation>Im Gang „%1“ sind noch Artikel eingeordnet.
Nehmen Sie sie zuerst heraus: in „Artikel zuordnen“ auswählen und „Gang leeren“ wählen. Die Artikel bleiben im Katalog.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach u&amp;nten</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Aisle &amp;Name:</source>
        <translation>&amp;Name des Gangs:</translation>
    </message>
    <message>
        <source>&amp;New Name:</source>
        <translation>&amp;Neuer Name:</translation>
    </message>
</context>
<context>
    <name>ManageStoreItems</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>%1 Items</source>
        <translation>%1 – Artikel</translation>
    </message>
    <message>
        <source>%1 Item</source>
        <translation>%1 – Artikel</translation>
    </message>
    <message>
        <source>&lt;UNASSIGNED&gt;</source>
        <translation>&lt;KEIN GANG&gt;</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>Aisle</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Clear Aisle</source>
        <translation>Gang leeren</translation>
    </message>
    <message>
        <source>Place Item</source>
        <translation>Artikel einordnen</translation>
    </message>
    <message>
        <source>Place Items</source>
        <translation>Artikel einordnen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Clear &amp;Aisle</source>
        <translation>Gang &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message numerus="yes">
        <source>Take the %n selected items out of their aisles in %1?</source>
        <translation>
            <numerusform>Den gewählten Artikel in %1 aus seinem Gang nehmen?</numerusform>
            <numerusform>Die %n gewählten Artikel in %1 aus ihren Gängen nehmen?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Only items not placed in this store</source>
        <translation>&amp;Nur Artikel ohne Gang in diesem Geschäft</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
</context>
<context>
    <name>ManageStoresDialog</name>
    <message>
        <source>Manage Stores</source>
        <translation>Geschäfte verwalten</translation>
    </message>
    <message>
        <source>Stores</source>
        <translation>Geschäfte</translation>
    </message>
    <message>
        <source>Add Store</source>
        <translation>Geschäft hinzufügen</translation>
    </message>
    <message>
        <source>Delete Store</source>
        <translation>Geschäft löschen</translation>
    </message>
    <message>
        <source>Delete the store &quot;%1&quot; with all its aisles?</source>
        <translation>Das Geschäft „%1“ mit allen seinen Gängen löschen?</translation>
    </message>
    <message>
        <source>Error Deleting Store</source>
        <translation>Fehler beim Löschen des Geschäfts</translation>
    </message>
    <message>
        <source>The store could not be deleted:
%1</source>
        <translation>Das Geschäft konnte nicht gelöscht werden:
%1</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Edit Ai&amp;sles</source>
        <translation>&amp;Gänge bearbeiten</translation>
    </message>
    <message>
        <source>Edit &amp;Items</source>
        <translation>&amp;Artikel zuordnen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Store &amp;Name:</source>
        <translation>&amp;Name des Geschäfts:</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>&amp;Umbenennen…</translation>
    </message>
    <message>
        <source>Rename Store</source>
        <translation>Geschäft umbenennen</translation>
    </message>
    <message>
        <source>&amp;New Name:</source>
        <translation>&amp;Neuer Name:</translation>
    </message>
    <message>
        <source>There is already a store named &quot;%1&quot;.</source>
        <translation>Es gibt bereits ein Geschäft namens „%1“.</translation>
    </message>
    <message>
        <source>The store could not be renamed:
%1</source>
        <translation>Das Geschäft konnte nicht umbenannt werden:
%1</translation>
    </message>
</context>
<context>
    <name>NameCheck</name>
    <message>
        <source>A name cannot be empty.</source>
        <translation>Ein Name darf nicht leer sein.</translation>
    </message>
    <message>
        <source>A name can have at most %1 characters; this one has %2.</source>
        <translation>Ein Name darf höchstens %1 Zeichen haben; dieser hat %2.</translation>
    </message>
</context>
<context>
    <name>PageOptions</name>
    <message>
        <source>Printer default</source>
        <translation>Voreinstellung des Druckers</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>A5</source>
        <translation>A5</translation>
    </message>
    <message>
        <source>A6</source>
        <translation>A6</translation>
    </message>
    <message>
        <source>58 mm roll</source>
        <translation>Rolle 58 mm</translation>
    </message>
    <message>
        <source>80 mm roll</source>
        <translation>Rolle 80 mm</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Extra large</source>
        <translation>Sehr groß</translation>
    </message>
</context>
<context>
    <name>PageOptionsPanel</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Print &quot;2 × Apples&quot; in place of &quot;Apples(2)&quot;</source>
        <translation>„2 × Äpfel“ statt „Äpfel(2)“ drucken</translation>
    </message>
    <message>
        <source>An empty box before each line, for ticking with a pen</source>
        <translation>Ein leeres Kästchen vor jeder Zeile, zum Abhaken mit dem Stift</translation>
    </message>
    <message>
        <source>Mark coupon lines in words as well as in red; always on for a roll</source>
        <translation>Coupon-Zeilen außer in Rot auch in Worten kennzeichnen; auf einer Rolle immer</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>Text &amp;size:</source>
        <translation>&amp;Schriftgröße:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>Spa&amp;lten:</translation>
    </message>
    <message>
        <source>P&amp;rint…</source>
        <translation>D&amp;rucken…</translation>
    </message>
    <message>
        <source>&amp;Quantity first</source>
        <translation>&amp;Menge zuerst</translation>
    </message>
    <message>
        <source>&amp;Tick boxes</source>
        <translation>&amp;Kästchen zum Abhaken</translation>
    </message>
    <message>
        <source>Coupon &amp;mark</source>
        <translation>&amp;Coupon kennzeichnen</translation>
    </message>
</context>
<context>
    <name>PhoneAddress</name>
    <message>
        <source>%1 is set to &quot;%2&quot;, which is not an IP address.</source>
        <translation>%1 ist auf „%2“ gesetzt, das ist keine IP-Adresse.</translation>
    </message>
    <message>
        <source>%1 names %2, which is not a home-network address. Send to Phone never listens on a public address.</source>
        <translation>%1 nennt %2, das ist keine Adresse im Heimnetz. „An das Telefon senden“ lauscht nie auf einer öffentlichen Adresse.</translation>
    </message>
    <message>
        <source>This computer has no address on a home network (such as 192.168.x.x), so the live page cannot be served. Send to Phone never listens on a public address.</source>
        <translation>Dieser Computer hat keine Adresse in einem Heimnetz (etwa 192.168.x.x), daher kann die Live-Seite nicht bereitgestellt werden. „An das Telefon senden“ lauscht nie auf einer öffentlichen Adresse.</translation>
    </message>
</context>
<context>
    <name>PhoneServer</name>
    <message>
        <source>%1 is not a home-network address; Send to Phone never listens on a public address.</source>
        <translation>%1 ist keine Adresse im Heimnetz; „An das Telefon senden“ lauscht nie auf einer öffentlichen Adresse.</translation>
    </message>
    <message>
        <source>This list was replaced on the computer.</source>
        <translation>Diese Liste wurde auf dem Computer ersetzt.</translation>
    </message>
    <message>
        <source>The ticks made on this phone stay on it. To take them home, use Copy result below and paste it into Larderbox with Paste Shopping Result.</source>
        <translation>Die auf diesem Telefon gesetzten Haken bleiben hier. Um sie nach Hause zu bringen, tippen Sie unten auf „Ergebnis kopieren“ und fügen Sie es in Larderbox mit „Einkaufsergebnis einfügen“ ein.</translation>
    </message>
    <message>
        <source>This trip was finished on the computer.</source>
        <translation>Dieser Einkauf wurde auf dem Computer abgeschlossen.</translation>
    </message>
    <message>
        <source>Ticks made on this phone since then stay on it and reach no list. To take them home, use Copy result below and paste it into Larderbox with Paste Shopping Result.</source>
        <translation>Seitdem auf diesem Telefon gesetzte Haken bleiben hier und erreichen keine Liste. Um sie nach Hause zu bringen, tippen Sie unten auf „Ergebnis kopieren“ und fügen Sie es in Larderbox mit „Einkaufsergebnis einfügen“ ein.</translation>
    </message>
</context>
<context>
    <name>PhoneStatusItem</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show Send to Phone</source>
        <translation>„An das Telefon senden“ anzeigen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Stop listening: the phone&apos;s ticks then wait on the phone</source>
        <translation>Lauschen beenden: Die Haken des Telefons warten dann auf dem Telefon</translation>
    </message>
    <message>
        <source>Phone: listening on %1</source>
        <translation>Telefon: lauscht auf %1</translation>
    </message>
</context>
<context>
    <name>PlainMessageBox</name>
    <message>
        <source>The change could not be saved:
%1</source>
        <translation>Die Änderung konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more lines in the details.</source>
        <translation>
            <numerusform>… und %n weitere Zeile in den Details.</numerusform>
            <numerusform>… und %n weitere Zeilen in den Details.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>%1 (continued)</source>
        <comment>the heading of an aisle whose lines began a column before</comment>
        <translation>%1 (Fortsetzung)</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>RecentLists</name>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>&amp;%1 %2 (not found)</source>
        <translation>&amp;%1 %2 (nicht gefunden)</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>It is a link, not a regular file.</source>
        <translation>Das ist eine Verknüpfung, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Das ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file but a pipe, a socket or a device.</source>
        <translation>Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät.</translation>
    </message>
</context>
<context>
    <name>SendToPhone</name>
    <message>
        <source>It is not in the expected form.</source>
        <translation>Sie hat nicht die erwartete Form.</translation>
    </message>
    <message>
        <source>The address of this list&apos;s page was not taken again from &quot;%1&quot;: %2 A phone that had the page needs the new code.</source>
        <translation>Die Adresse der Seite dieser Liste wurde nicht wieder aus „%1“ übernommen: %2 Ein Telefon, das die Seite hatte, braucht den neuen Code.</translation>
    </message>
    <message>
        <source>Port %1, where the phone&apos;s page looks for this list, is taken by another program, so the address changed. Scan the code again; ticks waiting on the phone come home by Copy result.</source>
        <translation>Port %1, an dem die Seite auf dem Telefon diese Liste sucht, ist von einem anderen Programm belegt, daher hat sich die Adresse geändert. Scannen Sie den Code erneut; Haken, die auf dem Telefon warten, kommen über „Ergebnis kopieren“ nach Hause.</translation>
    </message>
    <message>
        <source>The old address of the list&apos;s page could not be removed from &quot;%1&quot;: %2</source>
        <translation>Die alte Adresse der Seite der Liste konnte nicht aus „%1“ entfernt werden: %2</translation>
    </message>
    <message>
        <source>The list has a new page for the phone: scan the new code in Send to Phone. Undo brings the lines back, but not the old page.</source>
        <translation>Die Liste hat eine neue Seite für das Telefon: Scannen Sie den neuen Code unter „An das Telefon senden“. Rückgängig holt die Zeilen zurück, aber nicht die alte Seite.</translation>
    </message>
    <message>
        <source>The address of this list&apos;s page could not be kept for the next start in &quot;%1&quot;: %2</source>
        <translation>Die Adresse der Seite dieser Liste konnte für den nächsten Start nicht in „%1“ behalten werden: %2</translation>
    </message>
</context>
<context>
    <name>SendToPhoneDialog</name>
    <message>
        <source>Send to Phone</source>
        <translation>An das Telefon senden</translation>
    </message>
    <message>
        <source>Scan to open the live page</source>
        <translation>Scannen, um die Live-Seite zu öffnen</translation>
    </message>
    <message>
        <source>Scan to take the list as text</source>
        <translation>Scannen, um die Liste als Text mitzunehmen</translation>
    </message>
    <message>
        <source>Listening on %1 until you stop it, finish the trip or quit. Anyone on this network who has the address can see and tick the list while it listens.</source>
        <translation>Lauscht auf %1, bis Sie es beenden, den Einkauf abschließen oder das Programm beenden. Wer in diesem Netz die Adresse hat, kann die Liste sehen und abhaken, solange es lauscht.</translation>
    </message>
    <message>
        <source>Not listening</source>
        <translation>Lauscht nicht</translation>
    </message>
    <message>
        <source>Not listening: nothing on the network can reach the list.</source>
        <translation>Lauscht nicht: Nichts im Netz erreicht die Liste.</translation>
    </message>
    <message>
        <source>The list is empty.</source>
        <translation>Die Liste ist leer.</translation>
    </message>
    <message>
        <source>Too long for a QR code</source>
        <translation>Zu lang für einen QR-Code</translation>
    </message>
    <message>
        <source>The list as text is %1 bytes; a QR code holds at most %2. Open the live page instead.</source>
        <translation>Die Liste als Text hat %1 Bytes; ein QR-Code fasst höchstens %2. Öffnen Sie stattdessen die Live-Seite.</translation>
    </message>
    <message>
        <source>The same text as Copy List. It needs no network: most phone cameras offer to copy or share it.</source>
        <translation>Derselbe Text wie bei „Liste kopieren“. Er braucht kein Netz: Die meisten Telefonkameras bieten an, ihn zu kopieren oder zu teilen.</translation>
    </message>
    <message>
        <source>No signal in the shop? The live page needs this computer in reach: before you go, tap &quot;Keep for the shop&quot; on it, and the phone keeps a page that opens without the computer, whose Copy result comes home by Paste Shopping Result. The list as text needs no network at all.</source>
        <translation>Kein Empfang im Laden? Die Live-Seite braucht diesen Computer in Reichweite: Tippen Sie vor dem Losgehen darauf auf „Für den Laden behalten“, dann behält das Telefon eine Seite, die sich ohne den Computer öffnet und deren „Ergebnis kopieren“ über „Einkaufsergebnis einfügen“ nach Hause kommt. Die Liste als Text braucht gar kein Netz.</translation>
    </message>
    <message>
        <source>&amp;Stop Listening</source>
        <translation>&amp;Lauschen beenden</translation>
    </message>
    <message>
        <source>&amp;Start Listening</source>
        <translation>&amp;Lauschen starten</translation>
    </message>
    <message>
        <source>&amp;Network:</source>
        <translation>&amp;Netzwerk:</translation>
    </message>
    <message>
        <source>The network the phone is on: the live page listens there</source>
        <translation>Das Netzwerk, in dem das Telefon ist: Dort lauscht die Live-Seite</translation>
    </message>
</context>
<context>
    <name>ShoppingPage</name>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Alles erledigt</translation>
    </message>
    <message>
        <source>The result is on the clipboard.</source>
        <translation>Das Ergebnis ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Select the text below and copy it.</source>
        <translation>Den Text unten markieren und kopieren.</translation>
    </message>
    <message>
        <source>coupon</source>
        <translation>Coupon</translation>
    </message>
    <message>
        <source>not in the shop</source>
        <translation>nicht im Laden</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Copy result</source>
        <translation>Ergebnis kopieren</translation>
    </message>
    <message>
        <source>Nothing to buy.</source>
        <translation>Nichts zu kaufen.</translation>
    </message>
    <message>
        <source>Grocery list</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>The result as text</source>
        <translation>Das Ergebnis als Text</translation>
    </message>
    <message>
        <source>This browser keeps no ticks for this page (its storage is full or refused): a tick lasts only until the page is reloaded or closed.</source>
        <translation>Dieser Browser behält keine Haken für diese Seite (sein Speicher ist voll oder verweigert): Ein Haken hält nur, bis die Seite neu geladen oder geschlossen wird.</translation>
    </message>
</context>
<context>
    <name>ShoppingTripActions</name>
    <message>
        <source>Export Shopping Page</source>
        <translation>Einkaufsseite exportieren</translation>
    </message>
    <message>
        <source>Web Pages (*.html)</source>
        <translation>Webseiten (*.html)</translation>
    </message>
    <message>
        <source>The shopping page could not be saved to &quot;%1&quot;:
%2</source>
        <translation>Die Einkaufsseite konnte nicht unter „%1“ gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>The shopping page is saved in &quot;%1&quot;.</source>
        <translation>Die Einkaufsseite ist unter „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>Paste Shopping Result</source>
        <translation>Einkaufsergebnis einfügen</translation>
    </message>
    <message>
        <source>…and %1 more.</source>
        <translation>…und %1 weitere.</translation>
    </message>
    <message>
        <source>Finish Trip</source>
        <translation>Einkauf abschließen</translation>
    </message>
    <message>
        <source>%1 bought, %2 carried over</source>
        <translation>%1 gekauft, %2 übernommen</translation>
    </message>
    <message>
        <source>The clipboard holds no shopping result. Copy the result on the shopping page first; it has lines such as &quot;- [x] Milk ×2&quot;.</source>
        <translation>Die Zwischenablage enthält kein Einkaufsergebnis. Kopieren Sie zuerst das Ergebnis auf der Einkaufsseite; es hat Zeilen wie „- [x] Milch ×2“.</translation>
    </message>
    <message>
        <source>This result is of the list for &quot;%1&quot; on %2, but the list here is for &quot;%3&quot; on %4.

Apply its ticks to this list all the same?</source>
        <translation>Dieses Ergebnis gehört zur Liste für „%1“ am %2, die Liste hier ist aber für „%3“ am %4.

Seine Haken trotzdem auf diese Liste übernehmen?</translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the result matched the list.</source>
        <translation>
            <numerusform>%n Zeile des Ergebnisses passte zur Liste.</numerusform>
            <numerusform>%n Zeilen des Ergebnisses passten zur Liste.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the result match no line of the list, or more than one, and were left as they are:</source>
        <translation>
            <numerusform>%n Zeile des Ergebnisses passt zu keiner Zeile der Liste oder zu mehreren und wurde nicht übernommen:</numerusform>
            <numerusform>%n Zeilen des Ergebnisses passen zu keiner Zeile der Liste oder zu mehreren und wurden nicht übernommen:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Larderbox is already running on the data folder &quot;%1&quot;, but its window does not answer.

Close that Larderbox (or end it, if it hangs), then start Larderbox again.</source>
        <translation>Larderbox läuft bereits mit dem Datenordner „%1“, aber sein Fenster antwortet nicht.

Schließen Sie dieses Larderbox (oder beenden Sie es, falls es hängt), und starten Sie Larderbox dann erneut.</translation>
    </message>
</context>
<context>
    <name>TaskLines</name>
    <message>
        <source>(not in the shop)</source>
        <translation>(nicht im Laden)</translation>
    </message>
</context>
</TS>
