<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>Commands</name>
    <message>
        <source>Lektion öffnen …</source>
        <translation>Open lesson …</translation>
    </message>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Recently opened</translation>
    </message>
    <message>
        <source>Lektion speichern</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Lektion speichern unter …</source>
        <translation>Save lesson as …</translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation>Save picture …</translation>
    </message>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Werte kopieren</source>
        <translation>Copy values</translation>
    </message>
    <message>
        <source>Punkt eingeben …</source>
        <translation>Enter point …</translation>
    </message>
    <message>
        <source>Punkt in die Mitte</source>
        <translation>Point to the centre</translation>
    </message>
    <message>
        <source>W-Ansicht vergrößern</source>
        <translation>Zoom in the W view</translation>
    </message>
    <message>
        <source>W-Ansicht verkleinern</source>
        <translation>Zoom out the W view</translation>
    </message>
    <message>
        <source>Zoom und Verschiebung zurücksetzen</source>
        <translation>Reset zoom and panning</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Z-Ansicht vergrößern</source>
        <translation>Zoom Z view in</translation>
    </message>
    <message>
        <source>Z-Ansicht verkleinern</source>
        <translation>Zoom Z view out</translation>
    </message>
    <message>
        <source>Z-Ansicht zurücksetzen</source>
        <translation>Reset Z view</translation>
    </message>
    <message>
        <source>Werte am Punkt</source>
        <translation>Values at the point</translation>
    </message>
    <message>
        <source>Volle Genauigkeit</source>
        <translation>Full precision</translation>
    </message>
    <message>
        <source>Farbbild</source>
        <translation>Colour picture</translation>
    </message>
    <message>
        <source>Linienbreite 1 px</source>
        <translation>Line width 1 px</translation>
    </message>
    <message>
        <source>Linienbreite 2 px</source>
        <translation>Line width 2 px</translation>
    </message>
    <message>
        <source>Linienbreite 3 px</source>
        <translation>Line width 3 px</translation>
    </message>
    <message>
        <source>Farben zuordnen</source>
        <translation>Match colours</translation>
    </message>
    <message>
        <source>Sprünge trennen</source>
        <translation>Separate jumps</translation>
    </message>
    <message>
        <source>Glatte Linien</source>
        <translation>Smooth lines</translation>
    </message>
    <message>
        <source>Vollbild</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Figur bearbeiten …</source>
        <translation>Edit figure …</translation>
    </message>
    <message>
        <source>Polygonzug zeichnen</source>
        <translation>Draw polyline</translation>
    </message>
    <message>
        <source>Polygonzug beenden</source>
        <translation>End polyline</translation>
    </message>
    <message>
        <source>Polygonzug verwerfen</source>
        <translation>Discard polyline</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Parameter …</source>
        <translation>Parameters …</translation>
    </message>
    <message>
        <source>Beispiele</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Figur</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Funktion</source>
        <translation>Function</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Punkt</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Koordinatensystem</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>Punktstrahlen</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Simulationsrichtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>waagerecht</source>
        <translation>horizontal</translation>
    </message>
    <message>
        <source>senkrecht</source>
        <translation>vertical</translation>
    </message>
    <message>
        <source>kreisförmig</source>
        <translation>circular</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Bildschirmgröße</source>
        <translation>Screen size</translation>
    </message>
    <message>
        <source>Größe (PNG):</source>
        <translation>Size (PNG):</translation>
    </message>
    <message>
        <source>Meldungen und Werte am Punkt mitspeichern</source>
        <translation>Include the messages and the values at the point</translation>
    </message>
    <message>
        <source>Figur bearbeiten</source>
        <translation>Edit figure</translation>
    </message>
    <message>
        <source>Die Stücke der Figur in ihrer Reihenfolge; ohne Haken wird ein Stück nicht gezeichnet</source>
        <translation>The pieces of the figure in their order; a piece without a tick is not drawn</translation>
    </message>
    <message>
        <source>Stück</source>
        <translation>Piece</translation>
    </message>
    <message>
        <source>Ein Stück in der Liste wählen.</source>
        <translation>Choose a piece in the list.</translation>
    </message>
    <message>
        <source>Noch keine Stücke: „Hinzufügen“ wählt eine Art.</source>
        <translation>No pieces yet: “Add” chooses a kind.</translation>
    </message>
    <message>
        <source>Zeichnet die Figur so, wie sie hier steht</source>
        <translation>Draws the figure as it stands here</translation>
    </message>
    <message>
        <source>wahlweise</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Eine Zahl wie in der Formel, etwa 0,5-I/3; Enter übernimmt</source>
        <translation>A number as in the formula, such as 0.5-I/3; Enter takes it</translation>
    </message>
    <message>
        <source>Bahn</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Strecke</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>von</source>
        <translation>from</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Umläufe oder Durchläufe je Sekunde</source>
        <translation>Rounds or runs per second</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>P = Q = 0, Bewegungen angehalten</source>
        <translation>P = Q = 0, motions stopped</translation>
    </message>
</context>
<context>
    <name>Examples</name>
    <message>
        <source>Möbius-Abbildung (Z−Q)/(1−Q·Z) mit Q = 0,5: die Kreisscheibe geht in sich über, der Punkt Q nach 0</source>
        <translation>Möbius map (Z−Q)/(1−Q·Z) with Q = 0.5: the disc goes onto itself, the point Q to 0</translation>
    </message>
    <message>
        <source>Inversion 1/Z: ein Gesicht, am Einheitskreis gespiegelt</source>
        <translation>Inversion 1/Z: a face reflected in the unit circle</translation>
    </message>
    <message>
        <source>Cayley-Abbildung (W−I)/(W+I) mit W = Z·I: obere Halbscheibe in die Einheitskreisscheibe</source>
        <translation>Cayley map (W−I)/(W+I) with W = Z·I: upper half disc into the unit disc</translation>
    </message>
    <message>
        <source>Z^2 verdoppelt die Winkel: der Halbkreis wird zum Vollkreis</source>
        <translation>Z^2 doubles the angles: the half circle becomes a full circle</translation>
    </message>
    <message>
        <source>SQRT(Z) halbiert die Winkel, mit dem Schnitt auf der negativen reellen Achse</source>
        <translation>SQRT(Z) halves the angles, with the cut along the negative real axis</translation>
    </message>
    <message>
        <source>EXP auf dem Streifen |Im| ≤ π/2: das Quadrat geht in die rechte Halbebene</source>
        <translation>EXP on the strip |Im| ≤ π/2: the square goes into the right half plane</translation>
    </message>
    <message>
        <source>LN(Z·2): die Kreise um 0 (Kopf und Nase) werden senkrechte Strecken der Länge 2π</source>
        <translation>LN(Z·2): the circles about 0 (head and nose) become vertical segments of length 2π</translation>
    </message>
    <message>
        <source>Joukowski-Abbildung Z+1/Z: Kreise um 0 werden Ellipsen, der Einheitskreis die Strecke von −2 bis 2</source>
        <translation>Joukowski map Z+1/Z: circles about 0 become ellipses, the unit circle the segment from −2 to 2</translation>
    </message>
    <message>
        <source>Joukowski-Profil: W+1/W mit W = 1,1/Z−0,1+0,1·I macht aus dem Einheitskreis einen Tragflügel</source>
        <translation>Joukowski aerofoil: W+1/W with W = 1.1/Z−0.1+0.1·I turns the unit circle into a wing</translation>
    </message>
    <message>
        <source>SIN auf dem Quadrat |Re|, |Im| ≤ π/2: Ellipsen und Hyperbeln mit den Brennpunkten ±1</source>
        <translation>SIN on the square |Re|, |Im| ≤ π/2: ellipses and hyperbolas with the foci ±1</translation>
    </message>
    <message>
        <source>GAMMA(Z·3,5+0,1·I) im Farbbild: die Pole 0, −1, −2, −3 als Farbwirbel</source>
        <translation>GAMMA(Z·3.5+0.1·I) in colour: the poles 0, −1, −2, −3 as colour whirls</translation>
    </message>
    <message>
        <source>Partialsumme der Zetafunktion RIEMANN(Z+2) rechts der Eins</source>
        <translation>Partial sum of the zeta function RIEMANN(Z+2) right of one</translation>
    </message>
    <message>
        <source>Jacobis SN auf dem Rechteck |Re| ≤ K, 0 ≤ Im ≤ 1,5 (k = 0,2): ein Stück der oberen Halbebene</source>
        <translation>Jacobi&apos;s SN on the rectangle |Re| ≤ K, 0 ≤ Im ≤ 1.5 (k = 0.2): a piece of the upper half plane</translation>
    </message>
    <message>
        <source>Die Schar Z+Q·Z^2: schlicht bis |Q| = 1/2, bei Q = 0,5 eine Kardioide; Q mit Strg+P ändern</source>
        <translation>The family Z+Q·Z^2: one-to-one up to |Q| = 1/2, a cardioid at Q = 0.5; change Q with Ctrl+P</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gespeichert werden: %1</source>
        <translation>The picture could not be saved: %1</translation>
    </message>
    <message>
        <source>%1 kann nicht geöffnet werden: %2.</source>
        <translation>%1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben von %1: %2.</source>
        <translation>Error writing %1: %2.</translation>
    </message>
    <message>
        <source>Figur</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Es ist kein Dateiname angegeben.</source>
        <translation>No file name is given.</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner.</source>
        <translation>%1 is a folder.</translation>
    </message>
    <message>
        <source>Den Ordner %1 gibt es nicht.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei.</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden: %2.</source>
        <translation>The file %1 cannot be created: %2.</translation>
    </message>
    <message>
        <source>nicht alles ließ sich schreiben</source>
        <translation>not everything could be written</translation>
    </message>
    <message>
        <source>der Datenträger ist voll</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>das Dateisystem ist schreibgeschützt</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>keine Berechtigung zum Schreiben</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>den Ordner gibt es nicht</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>die Datei wird zu groß</source>
        <translation>the file grows too large</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler (Fehlernummer %1)</source>
        <translation>input/output error (error number %1)</translation>
    </message>
    <message>
        <source>Es gibt kein Bild.</source>
        <translation>There is no picture.</translation>
    </message>
    <message>
        <source>Das Bild lässt sich nicht als PNG schreiben.</source>
        <translation>The picture cannot be written as PNG.</translation>
    </message>
    <message>
        <source>Abbildung</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht gespeichert: „.%1“ ist keine Endung, die das Programm schreiben kann. Bilder werden als PNG (.png) oder SVG (.svg) gespeichert.</source>
        <translation>The picture was not saved: “.%1” is not an ending the program can write. Pictures are saved as PNG (.png) or SVG (.svg).</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gespeichert werden: Ein anderes Bild wird noch gespeichert.</source>
        <translation>The picture could not be saved: another picture is still being saved.</translation>
    </message>
    <message>
        <source>Beide Ansichten als PNG (*.png)</source>
        <translation>Both views as PNG (*.png)</translation>
    </message>
    <message>
        <source>Beide Ansichten als SVG (*.svg)</source>
        <translation>Both views as SVG (*.svg)</translation>
    </message>
    <message>
        <source>Z-Ansicht als PNG (*.png)</source>
        <translation>Z view as PNG (*.png)</translation>
    </message>
    <message>
        <source>Z-Ansicht als SVG (*.svg)</source>
        <translation>Z view as SVG (*.svg)</translation>
    </message>
    <message>
        <source>W-Ansicht als PNG (*.png)</source>
        <translation>W view as PNG (*.png)</translation>
    </message>
    <message>
        <source>W-Ansicht als SVG (*.svg)</source>
        <translation>W view as SVG (*.svg)</translation>
    </message>
    <message>
        <source>Die Zeichnung brach ab: %1.</source>
        <translation>The drawing stopped: %1.</translation>
    </message>
    <message>
        <source>unerwarteter Fehler.</source>
        <translation>unexpected error.</translation>
    </message>
</context>
<context>
    <name>Faults</name>
    <message>
        <source>Faktor mit zu großem Realteil</source>
        <translation>Factor with too large a real part</translation>
    </message>
    <message>
        <source>Division durch null</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>Potenz nach einem Fehler</source>
        <translation>Power after a fault</translation>
    </message>
    <message>
        <source>SQR mit zu großem Realteil</source>
        <translation>SQR with too large a real part</translation>
    </message>
    <message>
        <source>Logarithmus von null</source>
        <translation>Logarithm of zero</translation>
    </message>
    <message>
        <source>EXP außerhalb des Bereichs</source>
        <translation>EXP out of range</translation>
    </message>
    <message>
        <source>Ergebnis außerhalb des Bereichs</source>
        <translation>Result out of range</translation>
    </message>
    <message>
        <source>ungültige Gleitkommaoperation</source>
        <translation>invalid floating-point operation</translation>
    </message>
    <message>
        <source>Gleitkommadivision durch null</source>
        <translation>floating-point division by zero</translation>
    </message>
    <message>
        <source>Gleitkommaüberlauf</source>
        <translation>floating-point overflow</translation>
    </message>
    <message>
        <source>komplexe Division durch null</source>
        <translation>complex division by zero</translation>
    </message>
    <message>
        <source>ungültige komplexe Operation</source>
        <translation>invalid complex operation</translation>
    </message>
    <message>
        <source>Rechenfehler</source>
        <translation>arithmetic error</translation>
    </message>
    <message>
        <source>Speicher erschöpft</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>unerwarteter Fehler</source>
        <translation>unexpected error</translation>
    </message>
    <message>
        <source>Zeichnung abgebrochen bei z = %1: %2</source>
        <translation>Drawing stopped at z = %1: %2</translation>
    </message>
    <message>
        <source>Zeichnung abgebrochen: %1</source>
        <translation>Drawing stopped: %1</translation>
    </message>
    <message>
        <source>%1 an allen %2 Punkten: Ersatzwert %3</source>
        <translation>%1 at all %2 points: substitute value %3</translation>
    </message>
    <message>
        <source>%1 an %2 von %3 Punkt: Ersatzwert %4</source>
        <translation>%1 at %2 of %3 point: substitute value %4</translation>
    </message>
    <message>
        <source>%1 an %2 von %3 Punkten: Ersatzwert %4</source>
        <translation>%1 at %2 of %3 points: substitute value %4</translation>
    </message>
</context>
<context>
    <name>FigureEditor</name>
    <message>
        <source>&amp;Hinzufügen</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Nach &amp;oben</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Nach &amp;unten</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>Ü&amp;bernehmen</source>
        <translation>A&amp;pply</translation>
    </message>
    <message numerus="yes">
        <source>%n Punkte</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mit der Maus gezeichnet, %n Punkte.</source>
        <translation>
            <numerusform>Drawn with the mouse, %n point.</numerusform>
            <numerusform>Drawn with the mouse, %n points.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <source>Halbkreis</source>
        <translation>Half circle</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Figur</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Figur 2</source>
        <translation>Figure 2</translation>
    </message>
    <message>
        <source>Figur 3</source>
        <translation>Figure 3</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Hilfe – Vudodore Abbildungen</source>
        <translation>Help – Vudodore Abbildungen</translation>
    </message>
</context>
<context>
    <name>Lesson</name>
    <message>
        <source>Der Eintrag %1 muss zwischen %2 und %3 liegen und darf nicht 0 sein (ist %4).</source>
        <translation>The entry %1 must lie between %2 and %3 and must not be 0 (is %4).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss zwischen %2 und %3 liegen (ist %4).</source>
        <translation>The entry %1 must lie between %2 and %3 (is %4).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 ist keine endliche Zahl.</source>
        <translation>The entry %1 is not a finite number.</translation>
    </message>
    <message>
        <source>Der Eintrag %1 ist zu groß (Betrag über 1E300).</source>
        <translation>The entry %1 is too large (magnitude above 1E300).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss positiv und mindestens 1E-300 sein.</source>
        <translation>The entry %1 must be positive and at least 1E-300.</translation>
    </message>
    <message>
        <source>Unbekannte Figur %1; bekannt sind %2.</source>
        <translation>Unknown figure %1; known are %2.</translation>
    </message>
    <message>
        <source>Die Formel ist länger als %1 Zeichen, die das Formelfeld fasst.</source>
        <translation>The formula is longer than the %1 characters the formula field holds.</translation>
    </message>
    <message>
        <source>Der Schlüssel %1 steht zweimal im selben Objekt.</source>
        <translation>The key %1 appears twice in the same object.</translation>
    </message>
    <message>
        <source>Die Datei enthält eine Zahl, die zu groß ist (%1).</source>
        <translation>The file holds a number that is too large (%1).</translation>
    </message>
    <message>
        <source>Die Datei ist kein gültiges JSON (%1).</source>
        <translation>The file is not valid JSON (%1).</translation>
    </message>
    <message>
        <source>Die Datei enthält eine Liste mit mehr als %1 Einträgen.</source>
        <translation>The file holds a list of more than %1 entries.</translation>
    </message>
    <message>
        <source>Die Datei ist tiefer als %1 Ebenen verschachtelt.</source>
        <translation>The file is nested deeper than %1 levels.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>In der Lektion fehlt %1 (%2).</source>
        <translation>The lesson lacks %1 (%2).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss ein Objekt sein ({ … }).</source>
        <translation>The entry %1 must be an object ({ … }).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss true oder false sein.</source>
        <translation>The entry %1 must be true or false.</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss eine Zahl sein.</source>
        <translation>The entry %1 must be a number.</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss ein Text sein (in Anführungszeichen).</source>
        <translation>The entry %1 must be a text (in quotation marks).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss eine ganze Zahl sein.</source>
        <translation>The entry %1 must be a whole number.</translation>
    </message>
    <message>
        <source>ein Teil der komplexen Zahl</source>
        <translation>a part of the complex number</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss eine Dezimalzahl als Text sein, etwa &quot;0.25&quot; oder &quot;-1.5e-3&quot; (ist %2).</source>
        <translation>The entry %1 must be a decimal number as text, such as &quot;0.25&quot; or &quot;-1.5e-3&quot; (is %2).</translation>
    </message>
    <message>
        <source>die Formel</source>
        <translation>the formula</translation>
    </message>
    <message>
        <source>Die Formel ist kein gültiger UTF-8-Text.</source>
        <translation>The formula is not valid UTF-8 text.</translation>
    </message>
    <message>
        <source>Die Formel enthält an Stelle %1 das Zeichen %2, das es in Windows-1252 nicht gibt; das Formelfeld kann es nicht aufnehmen.</source>
        <translation>The formula holds at position %1 the character %2, which Windows-1252 does not have; the formula field cannot take it.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Lektion von Vudodore Abbildungen (%1 ist nicht %2).</source>
        <translation>The file is not a lesson of Vudodore Abbildungen (%1 is not %2).</translation>
    </message>
    <message>
        <source>die Version des Formats</source>
        <translation>the version of the format</translation>
    </message>
    <message>
        <source>Unbekannte Version %1 des Lektionsformats.</source>
        <translation>Unknown version %1 of the lesson format.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Lektion: Sie enthält kein JSON-Objekt ({ … }).</source>
        <translation>The file is not a lesson: it holds no JSON object ({ … }).</translation>
    </message>
    <message>
        <source>die Figur</source>
        <translation>the figure</translation>
    </message>
    <message>
        <source>die Kennung der Figur</source>
        <translation>the figure&apos;s id</translation>
    </message>
    <message>
        <source>Unbekannte Simulationsrichtung %1; bekannt sind keine, waagerecht, senkrecht, kreisförmig.</source>
        <translation>Unknown simulation direction %1; known are keine, waagerecht, senkrecht, kreisförmig.</translation>
    </message>
    <message>
        <source>Die Datei %1 gibt es nicht.</source>
        <translation>The file %1 does not exist.</translation>
    </message>
    <message>
        <source>Die Datei %1 darf nicht gelesen werden.</source>
        <translation>The file %1 may not be read.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden (Systemfehler %2).</source>
        <translation>The file %1 could not be read (system error %2).</translation>
    </message>
    <message>
        <source>Den Ordner %1 gibt es nicht.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>In den Ordner %1 darf nicht geschrieben werden.</source>
        <translation>The folder %1 may not be written to.</translation>
    </message>
    <message>
        <source>Der Ordner %1 liegt auf einem schreibgeschützten Datenträger.</source>
        <translation>The folder %1 is on a read-only disk.</translation>
    </message>
    <message>
        <source>Für die Lektion %1 ist auf dem Datenträger kein Platz mehr.</source>
        <translation>There is no more room on the disk for the lesson %1.</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner; die Lektion braucht einen Dateinamen.</source>
        <translation>%1 is a folder; the lesson needs a file name.</translation>
    </message>
    <message>
        <source>Die Lektion %1 konnte nicht gespeichert werden (Systemfehler %2).</source>
        <translation>The lesson %1 could not be saved (system error %2).</translation>
    </message>
    <message>
        <source>Die Datei %1 ist größer als %2 Bytes und damit keine Lektion.</source>
        <translation>The file %1 is larger than %2 bytes and so not a lesson.</translation>
    </message>
    <message>
        <source>Unbekannte Simulationsrichtung.</source>
        <translation>Unknown simulation direction.</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 Bytes und damit keine Lektion.</source>
        <translation>The file is larger than %1 bytes and so not a lesson.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Die Datei ist kein gültiges JSON.</source>
        <translation>The file is not valid JSON.</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner, keine Lektion.</source>
        <translation>%1 is a folder, not a lesson.</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei.</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>Die Lektion kann so nicht gespeichert werden: %1</source>
        <translation>The lesson cannot be saved like this: %1</translation>
    </message>
    <message>
        <source>Die Lektion braucht einen Dateinamen.</source>
        <translation>The lesson needs a file name.</translation>
    </message>
    <message>
        <source>Unbekannte Form der Bahn in %1.</source>
        <translation>Unknown shape of the path in %1.</translation>
    </message>
    <message>
        <source>Der Eintrag %1 darf nicht negativ sein (ist %2).</source>
        <translation>The entry %1 must not be negative (it is %2).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 enthält ein Zeichen, das es in Windows-1252 nicht gibt.</source>
        <translation>The entry %1 contains a character that Windows-1252 does not have.</translation>
    </message>
    <message>
        <source>Der Eintrag %1 ist länger als %2 Zeichen.</source>
        <translation>The entry %1 is longer than %2 characters.</translation>
    </message>
    <message>
        <source>die Stücke der eigenen Figur</source>
        <translation>the pieces of the own figure</translation>
    </message>
    <message>
        <source>Der Eintrag %1 muss eine Liste sein ([ … ]).</source>
        <translation>The entry %1 must be a list ([ … ]).</translation>
    </message>
    <message>
        <source>Die eigene Figur hat mehr als %1 Stücke.</source>
        <translation>The own figure has more than %1 pieces.</translation>
    </message>
    <message>
        <source>die Art des Stücks</source>
        <translation>the kind of the piece</translation>
    </message>
    <message>
        <source>Unbekannte Art %1 in %2.</source>
        <translation>Unknown kind %1 in %2.</translation>
    </message>
    <message>
        <source>Der Eintrag %1 hat mehr als %2 Punkte.</source>
        <translation>The entry %1 has more than %2 points.</translation>
    </message>
    <message>
        <source>Die Lektion stammt aus einer neueren Version des Programms (Format %1); dieses Programm liest die Formate 1 bis %2.</source>
        <translation>The lesson comes from a newer version of the program (format %1); this program reads formats 1 to %2.</translation>
    </message>
    <message>
        <source>die Form der Bahn</source>
        <translation>the shape of the path</translation>
    </message>
    <message>
        <source>Unbekannte Form der Bahn %1 in %2; bekannt sind kreis, strecke.</source>
        <translation>Unknown shape of the path %1 in %2; known are kreis, strecke.</translation>
    </message>
    <message>
        <source>Die eigene Figur hat kein Stück.</source>
        <translation>The own figure has no piece.</translation>
    </message>
    <message>
        <source>Ein Text der eigenen Figur ist länger als %1 Zeichen.</source>
        <translation>A text of the own figure is longer than %1 characters.</translation>
    </message>
    <message>
        <source>Die Z-Ansicht der Lektion ist zu stark vergrößert oder verkleinert (z_view.zoom muss zwischen %1 und %2 liegen).</source>
        <translation>The lesson&apos;s Z view is zoomed too far in or out (z_view.zoom must lie between %1 and %2).</translation>
    </message>
    <message>
        <source>Die Z-Ansicht der Lektion ist zu weit verschoben (z_view.offset_x und z_view.offset_y höchstens %1 Pixel).</source>
        <translation>The lesson&apos;s Z view is panned too far (z_view.offset_x and z_view.offset_y at most %1 pixels).</translation>
    </message>
</context>
<context>
    <name>OwnFigure</name>
    <message>
        <source>Stück %1 (%2): %3</source>
        <translation>Piece %1 (%2): %3</translation>
    </message>
    <message>
        <source>Stück %1 (%2), Feld %3: %4</source>
        <translation>Piece %1 (%2), field %3: %4</translation>
    </message>
    <message>
        <source>der Wert muss reell sein</source>
        <translation>the value must be real</translation>
    </message>
    <message>
        <source>eine ganze Zahl ab 0 ist nötig</source>
        <translation>a whole number from 0 is needed</translation>
    </message>
    <message>
        <source>höchstens %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>%1 oder %2 erwartet</source>
        <translation>%1 or %2 expected</translation>
    </message>
    <message>
        <source>muss größer sein als %1</source>
        <translation>must be greater than %1</translation>
    </message>
    <message>
        <source>der Abstand muss größer als 0 sein</source>
        <translation>the spacing must be greater than 0</translation>
    </message>
    <message>
        <source>so ergeben sich mehr als %1 Linien</source>
        <translation>that gives more than %1 lines</translation>
    </message>
    <message>
        <source>mehr als %1 Linien</source>
        <translation>more than %1 lines</translation>
    </message>
    <message>
        <source>das Gitter hat keine Linie</source>
        <translation>the grid has no line</translation>
    </message>
    <message>
        <source>ein Radius ist nicht negativ</source>
        <translation>a radius is not negative</translation>
    </message>
    <message>
        <source>höchstens eine volle Umdrehung (2*PI) nach dem Anfang</source>
        <translation>at most one full turn (2*PI) after the start</translation>
    </message>
    <message>
        <source>höchstens %1 Ecken</source>
        <translation>at most %1 vertices</translation>
    </message>
    <message>
        <source>Ecke %1: %2</source>
        <translation>vertex %1: %2</translation>
    </message>
    <message>
        <source>Ecke %1 ist gleich Ecke %2</source>
        <translation>vertex %1 equals vertex %2</translation>
    </message>
    <message>
        <source>mindestens zwei Ecken sind nötig</source>
        <translation>at least two vertices are needed</translation>
    </message>
    <message>
        <source>Q und P gibt es nur in der Formel der Abbildung</source>
        <translation>Q and P exist only in the formula of the map</translation>
    </message>
    <message>
        <source>höchstens %1 Punkte</source>
        <translation>at most %1 points</translation>
    </message>
    <message>
        <source>Punkt %1 ist kein Wert</source>
        <translation>point %1 is not a value</translation>
    </message>
    <message>
        <source>mindestens zwei verschiedene Punkte sind nötig</source>
        <translation>at least two different points are needed</translation>
    </message>
    <message>
        <source>das Ende ist gleich dem Anfang</source>
        <translation>the end equals the start</translation>
    </message>
    <message>
        <source>der Radius muss größer als 0 sein</source>
        <translation>the radius must be greater than 0</translation>
    </message>
    <message>
        <source>unbekannte Art</source>
        <translation>unknown kind</translation>
    </message>
    <message>
        <source>Kartesisches Gitter</source>
        <translation>Cartesian grid</translation>
    </message>
    <message>
        <source>Polargitter</source>
        <translation>Polar grid</translation>
    </message>
    <message>
        <source>Strecke</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Parameterkurve</source>
        <translation>Parametric curve</translation>
    </message>
    <message>
        <source>Gezeichnete Kurve</source>
        <translation>Drawn curve</translation>
    </message>
    <message>
        <source>x von</source>
        <translation>x from</translation>
    </message>
    <message>
        <source>x bis</source>
        <translation>x to</translation>
    </message>
    <message>
        <source>Linien Re z = konstant (Anzahl)</source>
        <translation>Lines Re z = constant (count)</translation>
    </message>
    <message>
        <source>oder ihr Abstand</source>
        <translation>or their spacing</translation>
    </message>
    <message>
        <source>y von</source>
        <translation>y from</translation>
    </message>
    <message>
        <source>y bis</source>
        <translation>y to</translation>
    </message>
    <message>
        <source>Linien Im z = konstant (Anzahl)</source>
        <translation>Lines Im z = constant (count)</translation>
    </message>
    <message>
        <source>Mittelpunkt</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Radius von</source>
        <translation>Radius from</translation>
    </message>
    <message>
        <source>Radius bis</source>
        <translation>Radius to</translation>
    </message>
    <message>
        <source>Kreise (Anzahl)</source>
        <translation>Circles (count)</translation>
    </message>
    <message>
        <source>Winkel von</source>
        <translation>Angle from</translation>
    </message>
    <message>
        <source>Winkel bis</source>
        <translation>Angle to</translation>
    </message>
    <message>
        <source>Strahlen (Anzahl)</source>
        <translation>Rays (count)</translation>
    </message>
    <message>
        <source>oder ihr Winkelabstand</source>
        <translation>or their angular spacing</translation>
    </message>
    <message>
        <source>Anfang</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Ecken (mit ; getrennt)</source>
        <translation>Vertices (separated by ;)</translation>
    </message>
    <message>
        <source>geschlossen</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>Kurve z(Z)</source>
        <translation>Curve z(Z)</translation>
    </message>
    <message>
        <source>Z von</source>
        <translation>Z from</translation>
    </message>
    <message>
        <source>Z bis</source>
        <translation>Z to</translation>
    </message>
    <message>
        <source>Eigene Figur</source>
        <translation>Own figure</translation>
    </message>
    <message>
        <source>Die Figur hat kein Stück.</source>
        <translation>The figure has no piece.</translation>
    </message>
    <message>
        <source>Die Figur hat mehr als %1 Stücke.</source>
        <translation>The figure has more than %1 pieces.</translation>
    </message>
    <message>
        <source>Die Figur ergäbe etwa %1 Abtastpunkte, höchstens %2 sind möglich: weniger Linien oder ein größeres dx wählen.</source>
        <translation>The figure would give about %1 samples, at most %2 are possible: choose fewer lines or a larger dx.</translation>
    </message>
</context>
<context>
    <name>ParameterDialog</name>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Radius: eine reelle Zahl ab 0 wird gebraucht.</source>
        <translation>Radius: a real number from 0 up is needed.</translation>
    </message>
</context>
<context>
    <name>Parameterbahn</name>
    <message>
        <source>Die Bahn kann nicht vor ihrem Anfang stehen.</source>
        <translation>The path cannot stand before its start.</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Die Geschwindigkeit muss zwischen %1 und %2 liegen.</source>
        <translation>The speed must lie between %1 and %2.</translation>
    </message>
    <message>
        <source>Der Mittelpunkt ist keine endliche Zahl bis 1E300.</source>
        <translation>The centre is not a finite number up to 1E300.</translation>
    </message>
    <message>
        <source>Der Radius muss eine Zahl von 0 bis 1E300 sein.</source>
        <translation>The radius must be a number from 0 to 1E300.</translation>
    </message>
    <message>
        <source>Die Enden der Strecke müssen endliche Zahlen bis 1E300 sein.</source>
        <translation>The ends of the segment must be finite numbers up to 1E300.</translation>
    </message>
</context>
<context>
    <name>PointDialog</name>
    <message>
        <source>Punkt eingeben</source>
        <translation>Enter point</translation>
    </message>
    <message>
        <source>Wert von z, etwa 0,5-2*I oder EXP(I*PI/3):</source>
        <translation>Value of z, such as 0.5-2*I or EXP(I*PI/3):</translation>
    </message>
</context>
<context>
    <name>Reading</name>
    <message>
        <source>bei Zeichen %1</source>
        <translation>at character %1</translation>
    </message>
    <message>
        <source>Leerzeichen</source>
        <translation>blank</translation>
    </message>
    <message>
        <source>%1 schließt eine Klammer, die nicht offen ist</source>
        <translation>%1 closes a parenthesis that is not open</translation>
    </message>
    <message>
        <source>%1 schließt einen Betrag, der nicht offen ist</source>
        <translation>%1 closes an absolute value that is not open</translation>
    </message>
    <message>
        <source>%1 steht nur in Zahlen: Funktionen haben ein einziges Argument</source>
        <translation>%1 belongs only in numbers: functions have a single argument</translation>
    </message>
    <message>
        <source>%1 ist kein Rechenzeichen: Zehnerpotenzen als %2 schreiben</source>
        <translation>%1 is not an operator: write powers of ten as %2</translation>
    </message>
    <message>
        <source>%1 ist kein Rechenzeichen: Produkte mit %2 schreiben</source>
        <translation>%1 is not an operator: write products with %2</translation>
    </message>
    <message>
        <source>%1 ist kein Rechenzeichen</source>
        <translation>%1 is not an operator</translation>
    </message>
    <message>
        <source>der Rest %1 wird nicht gelesen</source>
        <translation>the rest %1 is not read</translation>
    </message>
    <message>
        <source>Die Formel endet schon beim ersten Zeichen: %1 wird nicht gelesen</source>
        <translation>The formula ends at the first character already: %1 is not read</translation>
    </message>
    <message>
        <source>Die Formel endet nach %1: %2</source>
        <translation>The formula ends after %1: %2</translation>
    </message>
    <message>
        <source>Unbekannter Funktionsname %1</source>
        <translation>Unknown function name %1</translation>
    </message>
    <message>
        <source>Unbekannter Funktionsname %1 %2 (ohne %3 dahinter)</source>
        <translation>Unknown function name %1 %2 (without %3 after it)</translation>
    </message>
    <message>
        <source>Unbekannter Funktionsname %1 %2</source>
        <translation>Unknown function name %1 %2</translation>
    </message>
    <message>
        <source>Die Formel endet zu früh: nach %1 fehlt ein Operand (Zeichen %2)</source>
        <translation>The formula ends too early: an operand is missing after %1 (character %2)</translation>
    </message>
    <message>
        <source>Vor %1 %2 fehlt ein Operand</source>
        <translation>An operand is missing before %1 %2</translation>
    </message>
    <message>
        <source>Leere Klammer: vor %1 %2 fehlt ein Operand</source>
        <translation>Empty parentheses: an operand is missing before %1 %2</translation>
    </message>
    <message>
        <source>Leerzeichen %1, wo ein Operand stehen muss</source>
        <translation>Blank %1 where an operand must be</translation>
    </message>
    <message>
        <source>%1 %2 ist kein Operand (die Zahl Pi heißt %3)</source>
        <translation>%1 %2 is not an operand (the number pi is %3)</translation>
    </message>
    <message>
        <source>Kleinbuchstabe %1 %2 (Funktionsnamen, Z und I werden groß geschrieben)</source>
        <translation>Small letter %1 %2 (function names, Z and I are written in capitals)</translation>
    </message>
    <message>
        <source>Unbekanntes Zeichen %1 %2</source>
        <translation>Unknown character %1 %2</translation>
    </message>
    <message>
        <source>Unerwartetes Zeichen %1</source>
        <translation>Unexpected character %1</translation>
    </message>
    <message>
        <source>Leerzeichen %1: der geklammerte Teil endet dort</source>
        <translation>Blank %1: the part in parentheses ends there</translation>
    </message>
    <message>
        <source>%1 %2 ist kein Rechenzeichen: der geklammerte Teil endet dort</source>
        <translation>%1 %2 is not an operator: the part in parentheses ends there</translation>
    </message>
    <message>
        <source>Zu tief geschachtelt %1: höchstens %2 Klammern, Beträge und Funktionsaufrufe dürfen zugleich offen sein; die Formel ergibt 0</source>
        <translation>Nested too deeply %1: at most %2 parentheses, absolute values and function calls may be open at once; the formula gives 0</translation>
    </message>
    <message>
        <source>Die Formel ist leer</source>
        <translation>The formula is empty</translation>
    </message>
    <message>
        <source>Syntaxfehler %1</source>
        <translation>Syntax error %1</translation>
    </message>
    <message>
        <source>Fehler (Code %1)</source>
        <translation>Fault (code %1)</translation>
    </message>
    <message>
        <source>: Ersatzwert %1</source>
        <translation>: substitute value %1</translation>
    </message>
    <message>
        <source>Die Formel endet mit dem Rechenzeichen %1: dahinter fehlt ein Operand, es wird nicht gelesen</source>
        <translation>The formula ends with the operator %1: the operand after it is missing, it is not read</translation>
    </message>
    <message>
        <source>Die Formel endet nach %1: das letzte Zeichen %2 wird nicht gelesen (%3)</source>
        <translation>The formula ends after %1: the last character %2 is not read (%3)</translation>
    </message>
    <message>
        <source>; zuletzt %1</source>
        <translation>; last %1</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>Bildpunkt außerhalb der Ansicht</source>
        <translation>Image point outside the view</translation>
    </message>
    <message>
        <source>Syntaxfehler in der Formel (Fehlercode 1)</source>
        <translation>syntax error in the formula (fault code 1)</translation>
    </message>
    <message>
        <source>ein Rechenschutz hat gegriffen, etwa bei einer Division durch null (Fehlercode 2)</source>
        <translation>a guard of the arithmetic stepped in, such as at a division by zero (fault code 2)</translation>
    </message>
    <message>
        <source>Wert außerhalb des Bereichs (Fehlercode 4)</source>
        <translation>value out of range (fault code 4)</translation>
    </message>
    <message>
        <source>Fehlercode %1</source>
        <translation>fault code %1</translation>
    </message>
    <message>
        <source>kein endlicher Wert</source>
        <translation>no finite value</translation>
    </message>
    <message>
        <source>die Differenzen in x- und y-Richtung stimmen nicht überein (F ist hier nicht komplex differenzierbar, oder eine Singularität liegt zu nahe)</source>
        <translation>the differences in the x and y directions do not agree (F is not complex differentiable here, or a singularity is too close)</translation>
    </message>
    <message>
        <source>unbekannter Grund</source>
        <translation>unknown reason</translation>
    </message>
    <message>
        <source>%1 in der Nähe, bei z = %2</source>
        <translation>%1 nearby, at z = %2</translation>
    </message>
    <message>
        <source>F(z) kann nicht gebildet werden: %1</source>
        <translation>F(z) cannot be formed: %1</translation>
    </message>
    <message>
        <source>Ersatzwert F(z) = %1</source>
        <translation>Substitute value F(z) = %1</translation>
    </message>
    <message>
        <source>F′(z) kann nicht gebildet werden: %1</source>
        <translation>F′(z) cannot be formed: %1</translation>
    </message>
    <message>
        <source>F′(z) = 0 im Rahmen der Rechengenauigkeit</source>
        <translation>F′(z) = 0 within the precision of the arithmetic</translation>
    </message>
    <message>
        <source>Kritischer Punkt: Winkel werden hier nicht erhalten</source>
        <translation>Critical point: angles are not kept here</translation>
    </message>
    <message>
        <source>Streckung |F′(z)| = %1</source>
        <translation>Stretch |F′(z)| = %1</translation>
    </message>
    <message>
        <source>Drehung arg F′(z) = %1°</source>
        <translation>Turn arg F′(z) = %1°</translation>
    </message>
</context>
<context>
    <name>Seite</name>
    <message>
        <source>Wird geladen …</source>
        <translation>Loading …</translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Z-Ebene</source>
        <translation>Z plane</translation>
    </message>
    <message>
        <source>W-Ebene</source>
        <translation>W plane</translation>
    </message>
    <message>
        <source>Figur</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>vergrößern (1,1)</source>
        <translation>zoom in (1.1)</translation>
    </message>
    <message>
        <source>Maßstab zurücksetzen</source>
        <translation>reset the scale</translation>
    </message>
    <message>
        <source>verkleinern (1,1)</source>
        <translation>zoom out (1.1)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ebene von %1</source>
        <translation>Plane of %1</translation>
    </message>
    <message>
        <source>Beispiele …</source>
        <translation>Examples …</translation>
    </message>
    <message>
        <source>In neuem Tab öffnen</source>
        <translation>Open in a new tab</translation>
    </message>
    <message>
        <source>Öffnen …</source>
        <translation>Open …</translation>
    </message>
    <message>
        <source>Strg+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Speichern …</source>
        <translation>Save …</translation>
    </message>
    <message>
        <source>Strg+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Strg+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Ansicht und Format</source>
        <translation>View and format</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Beide Ansichten als PNG</source>
        <translation>Both views as PNG</translation>
    </message>
    <message>
        <source>Beide Ansichten als SVG</source>
        <translation>Both views as SVG</translation>
    </message>
    <message>
        <source>Z-Ansicht als PNG</source>
        <translation>Z view as PNG</translation>
    </message>
    <message>
        <source>Z-Ansicht als SVG</source>
        <translation>Z view as SVG</translation>
    </message>
    <message>
        <source>W-Ansicht als PNG</source>
        <translation>W view as PNG</translation>
    </message>
    <message>
        <source>W-Ansicht als SVG</source>
        <translation>W view as SVG</translation>
    </message>
    <message>
        <source>Lektionen</source>
        <translation>Lessons</translation>
    </message>
    <message>
        <source>SVG-Grafik</source>
        <translation>SVG graphic</translation>
    </message>
    <message>
        <source>PNG-Bild</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gespeichert werden: %1</source>
        <translation>The file could not be saved: %1</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht gelesen werden: %2</source>
        <translation>The file “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>Strg+Umschalt+F</source>
        <translation>Ctrl+Shift+F</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Hinzufügen …</source>
        <translation>Add …</translation>
    </message>
    <message>
        <source>Nach oben</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Nach unten</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Mit der Maus gezeichnet, %1 Punkte.</source>
        <translation>Drawn with the mouse, %1 points.</translation>
    </message>
    <message>
        <source>Strg+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Die Adresse enthält hinter „#“ keine lesbare Lektion.</source>
        <translation>The address holds no readable lesson after “#”.</translation>
    </message>
</context>
<context>
    <name>Tfsortier</name>
    <message>
        <source>Ein Beispiel „%1“ gibt es nicht.</source>
        <translation>There is no example “%1”.</translation>
    </message>
    <message>
        <source>Das Beispiel „%1“ fehlt im Programm.</source>
        <translation>The example “%1” is missing from the program.</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Lektionen (*.vabb)</source>
        <translation>Lessons (*.vabb)</translation>
    </message>
    <message>
        <source>Lektion öffnen</source>
        <translation>Open lesson</translation>
    </message>
    <message>
        <source>Lektion.vabb</source>
        <translation>Lesson.vabb</translation>
    </message>
    <message>
        <source>Lektion speichern unter</source>
        <translation>Save lesson as</translation>
    </message>
    <message>
        <source>Die Lektion „%1“ kann nicht geöffnet werden: %2</source>
        <translation>The lesson “%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Lektion „%1“ gibt es nicht mehr; sie ist aus der Liste „Zuletzt geöffnet“ genommen.</source>
        <translation>The lesson “%1” no longer exists; it has been taken off the list “Recently opened”.</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Kein Wert: der %1 ist nicht definiert</source>
        <translation>No value: the %1 is undefined</translation>
    </message>
    <message>
        <source>Kein Wert: der %1 ist unendlich</source>
        <translation>No value: the %1 is infinite</translation>
    </message>
    <message>
        <source>Kein Wert: der %1 ist im Betrag größer als %2</source>
        <translation>No value: the %1 is larger than %2 in magnitude</translation>
    </message>
    <message>
        <source>Kein Wert eingegeben</source>
        <translation>No value entered</translation>
    </message>
    <message>
        <source>%1 bei Zeichen %2: ein Wert enthält weder Z noch Q oder P</source>
        <translation>%1 at character %2: a value holds neither Z nor Q nor P</translation>
    </message>
    <message>
        <source>Kein Wert: die Zahl %1 bei Zeichen %2 hat mehr als ein Dezimalzeichen</source>
        <translation>No value: the number %1 at character %2 has more than one decimal separator</translation>
    </message>
    <message>
        <source>Kein Wert: %1</source>
        <translation>No value: %1</translation>
    </message>
    <message>
        <source>Kein Wert: die Rechnung bricht ab (%1)</source>
        <translation>No value: the computation stops (%1)</translation>
    </message>
    <message>
        <source>Realteil</source>
        <translation>real part</translation>
    </message>
    <message>
        <source>Imaginärteil</source>
        <translation>imaginary part</translation>
    </message>
</context>
</TS>
