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
    <name>EditItemDialog</name>
    <message>
        <source>Edit Item</source>
        <translation>Artikel bearbeiten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
</context>
<context>
    <name>EditStoreItemDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Aisle:</source>
        <translation>Gang:</translation>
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
        <source>Store:</source>
        <translation>Geschäft:</translation>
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
        <source>Help</source>
        <translation>Hilfe</translation>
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
        <source>Print List</source>
        <translation>Liste drucken</translation>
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
        <source>About</source>
        <translation>Über Larderbox</translation>
    </message>
    <message>
        <source>About Larderbox</source>
        <translation>Über Larderbox</translation>
    </message>
    <message>
        <source>It does not hold all of the tables Larderbox needs.</source>
        <translation>Sie enthält nicht alle Tabellen, die Larderbox braucht.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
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
        <source>The list could not be loaded from &quot;%1&quot;:
%2</source>
        <translation>Die Liste konnte nicht aus „%1“ geladen werden:
%2</translation>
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
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Category Name:</source>
        <translation>Name der Kategorie:</translation>
    </message>
    <message>
        <source>Error Deleting Category</source>
        <translation>Fehler beim Löschen der Kategorie</translation>
    </message>
    <message>
        <source>The selected category still has items associated with it.
Delete those items before deleting this Category</source>
        <translation>Der gewählten Kategorie sind noch Artikel zugeordnet.
Löschen Sie zuerst diese Artikel, dann die Kategorie</translation>
    </message>
    <message>
        <source>Rename Category</source>
        <translation>Kategorie umbenennen</translation>
    </message>
    <message>
        <source>New Name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Error Renaming Category</source>
        <translation>Fehler beim Umbenennen der Kategorie</translation>
    </message>
    <message>
        <source>There was an error renaming the selected category</source>
        <translation>Die gewählte Kategorie konnte nicht umbenannt werden</translation>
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
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <source>Delete the item &quot;%1&quot;?
It is also taken out of every store&apos;s aisles.</source>
        <translation>Den Artikel „%1“ löschen?
Er wird auch aus den Gängen aller Geschäfte entfernt.</translation>
    </message>
    <message>
        <source>Error Deleting Item</source>
        <translation>Fehler beim Löschen des Artikels</translation>
    </message>
    <message>
        <source>There was an error deleting the selected item</source>
        <translation>Der gewählte Artikel konnte nicht gelöscht werden</translation>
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
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <source>Aisle Name:</source>
        <translation>Name des Gangs:</translation>
    </message>
    <message>
        <source>Rename Aisle</source>
        <translation>Gang umbenennen</translation>
    </message>
    <message>
        <source>New Name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Error Renaming Aisle</source>
        <translation>Fehler beim Umbenennen des Gangs</translation>
    </message>
    <message>
        <source>There was an error renaming the selected aisle</source>
        <translation>Der gewählte Gang konnte nicht umbenannt werden</translation>
    </message>
    <message>
        <source>Error Deleting Aisle</source>
        <translation>Fehler beim Löschen des Gangs</translation>
    </message>
    <message>
        <source>The selected aisle still has items associated with it.
Delete those items before deleting this aisle</source>
        <translation>Dem gewählten Gang sind noch Artikel zugeordnet.
Nehmen Sie zuerst diese Artikel heraus, dann löschen Sie den Gang</translation>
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
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit Aisles</source>
        <translation>Gänge bearbeiten</translation>
    </message>
    <message>
        <source>Edit Items</source>
        <translation>Artikel zuordnen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add Store</source>
        <translation>Geschäft hinzufügen</translation>
    </message>
    <message>
        <source>Store Name:</source>
        <translation>Name des Geschäfts:</translation>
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
        <source>There was an error while deleting the selected store.</source>
        <translation>Das gewählte Geschäft konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation>Zeile kann nicht abgerufen werden</translation>
    </message>
</context>
<context>
    <name>ShoppingList</name>
    <message>
        <source>The item %1 has a line break in its name, which a list file cannot hold.</source>
        <translation>Der Artikel %1 hat einen Zeilenumbruch im Namen; den kann eine Listendatei nicht aufnehmen.</translation>
    </message>
    <message>
        <source>The item %1 has the quantity %2; a list file holds only quantities of 1 or more.</source>
        <translation>Der Artikel %1 hat die Menge %2; eine Listendatei nimmt nur Mengen ab 1 auf.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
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
</context>
</TS>
