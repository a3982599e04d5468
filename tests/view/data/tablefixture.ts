<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>Zweiter</name>
    <message>
        <source>Ähre</source>
        <translation>ear</translation>
    </message>
    <message>
        <source>Abend</source>
        <translation>evening</translation>
    </message>
    <message>
        <source>Zeichen &quot;\&quot; und ??= &lt;&amp;&gt;</source>
        <translation>sign &quot;\&quot; and ??= &lt;&amp;&gt; &apos;x&apos;</translation>
    </message>
</context>
<context>
    <name>Erster</name>
    <message numerus="yes">
        <source>%n Punkte</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Treffer</source>
        <translation>
            <numerusform>%Ln hit</numerusform>
            <numerusform>%Ln hits</numerusform>
        </translation>
    </message>
    <message>
        <source>Abend</source>
        <translation>night</translation>
    </message>
    <message>
        <source>noch offen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vorläufig</source>
        <translation type="unfinished">provisional</translation>
    </message>
    <message>
        <source>verschwunden</source>
        <translation type="vanished">vanished</translation>
    </message>
    <message>
        <source>veraltet</source>
        <translation type="obsolete">obsolete</translation>
    </message>
</context>
</TS>
