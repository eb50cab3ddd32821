<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>EditStoreItemDialog</name>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LivePageScript</name>
    <message numerus="yes">
        <source>%n ticks wait on this phone until home is in reach.</source>
        <translation>
            <numerusform>%n tick waits on this phone until home is in reach.</numerusform>
            <numerusform>%n ticks wait on this phone until home is in reach.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageStoreItems</name>
    <message numerus="yes">
        <source>Take the %n selected items out of their aisles in %1?</source>
        <translation>
            <numerusform>Take the selected item out of its aisle in %1?</numerusform>
            <numerusform>Take the %n selected items out of their aisles in %1?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlainMessageBox</name>
    <message numerus="yes">
        <source>… and %n more lines in the details.</source>
        <translation>
            <numerusform>… and %n more line in the details.</numerusform>
            <numerusform>… and %n more lines in the details.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShoppingTripActions</name>
    <message numerus="yes">
        <source>%n lines of the result matched the list.</source>
        <translation>
            <numerusform>%n line of the result matched the list.</numerusform>
            <numerusform>%n lines of the result matched the list.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the result match no line of the list, or more than one, and were left as they are:</source>
        <translation>
            <numerusform>%n line of the result matches no line of the list, or more than one, and was left as it is:</numerusform>
            <numerusform>%n lines of the result match no line of the list, or more than one, and were left as they are:</numerusform>
        </translation>
    </message>
</context>
</TS>
