// The texts of the controls and dialogs both front ends show, each written once here: the
// panel's buttons, choices and list, the export dialog, the figure editor and the
// parameter dialog. German, marked for translation in the context "Controls"; a front end
// shows one as ControlText(controls::Name) in the text language (the window through its
// Qt translator, the page through the English table). The page's scripts and index.html
// ask for a text by its German (abb_tr), which finds these as well.
#pragma once

#include <span>
#include <string>

#include "texts.h"

namespace controls {

inline constexpr const char* Context = "Controls";

// The panel.
inline constexpr const char* Draw = TrNoop("Controls", "Darstellung");
inline constexpr const char* Point = TrNoop("Controls", "Punkt");
inline constexpr const char* Axes = TrNoop("Controls", "Koordinatensystem");
inline constexpr const char* Rays = TrNoop("Controls", "Punktstrahlen");
inline constexpr const char* Simulate = TrNoop("Controls", "Simulation");
inline constexpr const char* StopSimulation = TrNoop("Controls", "Abbruch");
inline constexpr const char* Direction = TrNoop("Controls", "Simulationsrichtung");
inline constexpr const char* Horizontal = TrNoop("Controls", "waagerecht");
inline constexpr const char* Vertical = TrNoop("Controls", "senkrecht");
inline constexpr const char* Circular = TrNoop("Controls", "kreisförmig");

// Dialogs.
inline constexpr const char* Cancel = TrNoop("Controls", "Abbrechen");
inline constexpr const char* Close = TrNoop("Controls", "Schließen");

// The export dialog.
inline constexpr const char* SavePicture = TrNoop("Controls", "Bild speichern");
inline constexpr const char* ScreenSize = TrNoop("Controls", "Bildschirmgröße");
inline constexpr const char* PngSize = TrNoop("Controls", "Größe (PNG):");
inline constexpr const char* WithNotes = TrNoop("Controls", "Meldungen und Werte am Punkt mitspeichern");

// The figure editor.
inline constexpr const char* EditFigure = TrNoop("Controls", "Figur bearbeiten");
inline constexpr const char* PieceList = TrNoop("Controls", "Die Stücke der Figur in ihrer Reihenfolge; ohne Haken wird ein Stück nicht gezeichnet");
inline constexpr const char* Piece = TrNoop("Controls", "Stück");
inline constexpr const char* ChoosePiece = TrNoop("Controls", "Ein Stück in der Liste wählen.");
inline constexpr const char* NoPieces = TrNoop("Controls", "Noch keine Stücke: „Hinzufügen“ wählt eine Art.");
inline constexpr const char* ApplyFigure = TrNoop("Controls", "Zeichnet die Figur so, wie sie hier steht");
inline constexpr const char* Optional = TrNoop("Controls", "wahlweise");

// The parameter dialog.
inline constexpr const char* ParameterValue = TrNoop("Controls", "Eine Zahl wie in der Formel, etwa 0,5-I/3; Enter übernimmt");
inline constexpr const char* PathShape = TrNoop("Controls", "Bahn");
inline constexpr const char* CirclePath = TrNoop("Controls", "Kreis");
inline constexpr const char* SegmentPath = TrNoop("Controls", "Strecke");
inline constexpr const char* Centre = TrNoop("Controls", "Mitte");
inline constexpr const char* Radius = TrNoop("Controls", "Radius");
inline constexpr const char* From = TrNoop("Controls", "von");
inline constexpr const char* To = TrNoop("Controls", "bis");
inline constexpr const char* Speed = TrNoop("Controls", "Tempo");
inline constexpr const char* SpeedUnit = TrNoop("Controls", "Umläufe oder Durchläufe je Sekunde");
inline constexpr const char* Start = TrNoop("Controls", "Start");
inline constexpr const char* Stop = TrNoop("Controls", "Stopp");
inline constexpr const char* Reset = TrNoop("Controls", "Zurücksetzen");
inline constexpr const char* ResetNote = TrNoop("Controls", "P = Q = 0, Bewegungen angehalten");

// Every text above, for a front end that asks by the German text.
std::span<const char* const> All();

}  // namespace controls

// A text of the list above in the text language.
std::string ControlText(const char* german);
