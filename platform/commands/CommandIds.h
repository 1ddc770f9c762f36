/*
 * The program's own commands take ids from 32771 to 32797, with gaps, and the standard commands
 * take ids from 57600 up to 59393. Each name here has a different value, so one number identifies
 * one command wherever it is bound.
 */
#pragma once
// Command numbers shared by the menu, the toolbar and the key table.

namespace Cmd {
// The program's own commands.
constexpr int SaveChecked = 32771;
constexpr int DeleteComponents = 32772;
constexpr int ToggleList = 32774;
constexpr int DataTransfer = 32775;
constexpr int WordReport = 32776;
constexpr int ExcelSheet = 32777;
constexpr int DeletePoints = 32787;
constexpr int InsertAbove = 32789;
constexpr int InsertBelow = 32790;
constexpr int EditPoint = 32791;
constexpr int ExportPdf = 32792;
constexpr int TemplateFolder = 32793;
constexpr int MergeFiles = 32794;
constexpr int ExportCsv = 32795;
constexpr int AcceptanceRules = 32796;
constexpr int ProjectSummary = 32797;
// The standard file, edit, view and help commands.
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int PrintSetup = 57606;
constexpr int Print = 57607;
constexpr int PrintPreview = 57609;
// RecentFile1 and RecentFile4 are 57616 and 57619, leaving the two ids between them for the
// entries in between.
constexpr int RecentFile1 = 57616;
constexpr int RecentFile4 = 57619;
constexpr int Copy = 57634;
constexpr int Cut = 57635;
constexpr int Paste = 57637;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int About = 57664;
constexpr int Exit = 57665;
constexpr int HelpTopics = 57667;
constexpr int HelpMode = 57669;
constexpr int Help = 57670;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
// The two bar toggles sit apart from the other standard commands, at 59392 and 59393.
constexpr int ToggleToolBar = 59392;
constexpr int ToggleStatusBar = 59393;
}  // namespace Cmd
