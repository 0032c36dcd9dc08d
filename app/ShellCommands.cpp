// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShellCommands.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

#include "app/AppIcons.h"
#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/FullTitlesSetting.h"
#include "app/ViewOptions.h"
#include "app/properties/PropertiesPanel.h"
#include "app/find/FindBar.h"
#include "editor/CDiagramMenu.h"
#include "model/CDiagramEntityContainer.h"
#include "app/layout/GraphvizProgram.h"
#include "app/layout/MapArrangement.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEditorMenu.h"
#include "network/NetworkConstants.h"

namespace {

using Menus = CommandRow::Menus;
using Objects = CommandRow::Objects;
using Target = CommandRow::Target;

// Guards rows whose own target is there without a map. Find, the window arrangements and the two
// pane commands act on the frame, which can stand with no document open, so they ask here whether
// the pointer to the active document is set. Nothing is read through the pointer, unlike in
// MapHasSymbols below.
bool WithMap(const Objects& objects) { return objects.document; }

// A menu item and the canvas popup that has the command always agree.
template <class Popup>
CommandRow::Predicate AsThePopup(UINT id)
{
    // Captures the command id by value, so the predicate can stay in the table long after
    // AsThePopup has returned. The popup is built again at every question, so the answer follows
    // the canvas as it is at that moment. Keep the popup's preparation cheap and free of lasting
    // effects: it runs whenever the state of a row is asked for, not just when the user opens the
    // popup.
    return [id](const Objects& objects) {
        // A local object, so it lives until the state has been read in the return statement; the
        // menu pointer taken from it is not used after that.
        Popup popup;
        // The canvas is passed on without a null test. The six rows that use this predicate, Cut,
        // Copy, Paste, Link Label, Group and Ungroup, have Target::Canvas, and a new row using it
        // needs a canvas too.
        CMenu* menu = popup.GetPopupMenu(objects.canvas);
        // No menu counts as disabled, and the short circuit keeps GetMenuState from being called
        // through null. MF_BYCOMMAND makes the id a command id instead of a position in the menu.
        // Just the MF_GRAYED bit matters: a state that holds it turns the row off, while one that
        // holds MF_CHECKED alone masks to 0 and leaves the row on.
        return menu && !(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
    };
}

// Serves Cut, Copy, Paste and Link Label. The id is given apart from the row's .id, so the two
// have to be kept equal; with ID_EDIT_COPY passed in the Cut row, Cut would be enabled by the
// state of Copy.
CommandRow::Predicate AsTheCanvasPopup(UINT id) { return AsThePopup<CNetworkEditorMenu>(id); }
// Group and Ungroup are in the framework's popup, which the network canvas replaces by its own.
CommandRow::Predicate AsTheFrameworkPopup(UINT id) { return AsThePopup<CDiagramMenu>(id); }

// The canvas aligns and sizes only two or more objects, and orders only one.
bool SeveralSelected(const Objects& objects) { return objects.canvas->GetSelectCount() >= 2; }
// Exactly one, so an empty selection turns the four ordering commands off just as a larger one
// does. With 0 objects selected both this and SeveralSelected are false, with 1 this one is true,
// and with 3 the other, so ordering and aligning are not offered together. Both read the canvas
// without a null test and suit rows with Target::Canvas.
bool OneSelected(const Objects& objects) { return objects.canvas->GetSelectCount() == 1; }

// The drawing order is saved with the map, so from the menu a change of it is one undo step.
CommandRow::Handler Reorder(void (CDiagramEditor::*move)())
{
    // Captures a pointer to a member function, not an object, so one handler works for whichever
    // canvas is active when the command runs. The four rows pass MoveUp, MoveDown, MoveToFront and
    // MoveToBack and share the bookkeeping around the move.
    return [move](const Objects& objects) {
        // Has to come before the move: the snapshot holds the order that Undo goes back to. Taken
        // afterwards it would hold the new order, and undoing would appear to do nothing.
        objects.canvas->GetContainer()->Snapshot();
        (objects.canvas->*move)();
        // Marks the map as changed, so the new order counts as unsaved work. The move returns
        // nothing, so the snapshot and this mark are made for an object that was already in front
        // as well.
        objects.canvas->GetContainer()->SetModified(true);
    };
}

// Makes the handler for the device rows of the Insert menu and their toolbar buttons. Each of
// those rows names its SYMBOL constant in both Place and Waiting, and the rows after the modem
// name it in the icon too. The constants within a row must match, or pressing one button would
// show another as pressed.
CommandRow::Handler Place(int picture)
{
    // The picture number is fixed when the table is built, the view is taken when the command
    // runs. It is used without a null test, so a row with this handler needs Target::View.
    return [picture](const Objects& objects) { objects.view->AddSymbol(picture); };
}

// The button stays pressed while the canvas waits to place its picture.
CommandRow::Predicate Waiting(int picture)
{
    // The device rows have Target::View, which says nothing of a canvas, so the pointer is tested
    // before it is used; without a canvas no button is pressed. The canvas gives a single waiting
    // picture, so the pressed state moves by itself: while GetWaitingPicture gives SYMBOL_HUB, the
    // Hub row answers true and the Server row false.
    return [picture](const Objects& objects) { return objects.canvas && objects.canvas->GetWaitingPicture() == picture; };
}

// Lays out the selection, or the whole map, of the active window.
CommandRow::Handler LayOut(LayoutChoice choice)
{
    // One handler serves the five layouts, Tiered, Grid, Circle, Dot and Sfdp, which differ in the
    // captured choice alone. It uses the document, frame, app and canvas without null tests, so a
    // row that runs it needs Target::Canvas, as the present five have.
    return [choice](const Objects& objects) {
        // OnlyNewSymbols is read at the moment of the run and not captured, so switching the Only
        // new symbols item takes effect from the next layout on, without the table being built
        // again. ArrangeMap is handed the document's map and not the canvas, so bringing the
        // window up to date is left to this handler.
        const ArrangeOutcome outcome = ArrangeMap(objects.document->m_map, choice, OnlyNewSymbols(), objects.frame);
        // Message and change are judged apart: an outcome may carry both, and then both steps
        // follow, while an empty message with changed false does nothing more. The layout supplies
        // the wording, and the application's Prompts decide how it is shown.
        if (!outcome.message.isEmpty())
            objects.app->Prompts().ReportError(outcome.message);
        // Repaints just when the outcome says that something changed. RDW_INVALIDATE marks the
        // whole window, RDW_ERASE clears the background so that symbols do not stay visible at
        // their old places, and RDW_UPDATENOW paints before the call returns instead of at the
        // next paint message.
        if (outcome.changed)
            objects.canvas->RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
}

// Looks at the whole map, not at the selection, because a layout with nothing selected takes in
// the whole map; the layout items therefore stay on without a selection. The document is used
// without a null test: the five layout rows that ask this, two of them through GraphvizCanRun,
// have Target::Canvas.
bool MapHasSymbols(const Objects& objects) { return objects.document->m_map.GetSize() > 0; }

// Enables the two Graphviz rows, dot and sfdp. The choice selects which program is looked up, so
// one row can be on while the other is greyed. The Tiered, Grid and Circle rows ask MapHasSymbols
// directly and depend on no program.
CommandRow::Predicate GraphvizCanRun(LayoutChoice choice)
{
    // FromSettings is asked at each question and not once when the table is built, so the row is
    // not tied to the settings found at the start.
    return [choice](const Objects& objects) {
        // The map is tested first, so for an empty map no program is looked up. An empty path
        // stands for a program that is not there. With 0 symbols the answer is false whatever is
        // installed; 12 symbols with an empty path give false, and 12 symbols with a path give
        // true. A true answer means that there is a path, not that a run will succeed.
        return MapHasSymbols(objects) && !GraphvizProgram::FromSettings(choice).path.isEmpty();
    };
}

// Says what to install while the program is not there.
std::function<QString(const Objects&)> GraphvizTooltip(LayoutChoice choice)
{
    // The parameter has no name because the text does not depend on the active window, map or
    // selection; just the captured choice counts.
    return [choice](const Objects&) {
        // The same lookup as in GraphvizCanRun, with the same choice, so a row greyed for want of
        // its program also explains itself. Both have to keep asking the same source, or a tooltip
        // could call a program missing while its row is on.
        const GraphvizProgram program = GraphvizProgram::FromSettings(choice);
        // The empty string means that there is no hint to give. A greyed row can get it too: with
        // dot found and an empty map, GraphvizCanRun is false but the path is set, so nothing
        // tells the user to install a program.
        return program.path.isEmpty() ? program.MissingMessage() : QString();
    };
}

// A shortcut is written twice in a row: after the tab in .text, where it is shown, and in .keys,
// which lists the key sequences separated by semicolons. Undo, for instance, shows Ctrl+Z but
// lists Ctrl+Z and Alt+Backspace. Change both together. In .prompt the newline separates the long
// sentence from the short name, and a second name in .popup, as in Arrange and Layout, stands for
// a menu inside the first.
CommandTable MakeShellCommands()
{
    // The designated initializers have to follow the order in which CommandRow declares its
    // members, and members left out keep their defaults. Handlers reach through the pointers in
    // Objects without testing them, so .target must name an object whose presence brings along the
    // others that the handler uses. The toolbar, status bar and properties rows take their check
    // mark from isVisibleTo(frame), which stays true for a bar that is out of sight merely because
    // the frame is hidden.
    return CommandTable({
        // File
        {.id = ID_FILE_NEW, .menus = Menus::Both, .popup = {"&File"}, .text = "&New\tCtrl+N",
         .prompt = "Create a new document\nNew", .keys = "Ctrl+N", .toolbarSlot = 1, .icon = AppIcons::NewButton,
         .target = Target::Application, .run = [](const Objects& o) { o.app->OnFileNew(); }},
        {.id = ID_FILE_OPEN, .menus = Menus::Both, .popup = {"&File"}, .text = "&Open...\tCtrl+O",
         .prompt = "Open an existing document\nOpen", .keys = "Ctrl+O", .toolbarSlot = 2,
         .icon = AppIcons::OpenButton, .target = Target::Application,
         .run = [](const Objects& o) { o.app->OnFileOpen(); }},
        {.id = ID_FILE_CLOSE, .menus = Menus::WithMap, .popup = {"&File"}, .text = "&Close",
         .prompt = "Close the active document\nClose", .target = Target::Document,
         .run = [](const Objects& o) { o.app->CloseDocument(*o.document); }},
        {.id = ID_FILE_SAVE, .menus = Menus::WithMap, .popup = {"&File"}, .text = "&Save\tCtrl+S",
         .prompt = "Save the active document\nSave", .keys = "Ctrl+S", .toolbarSlot = 3,
         .icon = AppIcons::SaveButton, .target = Target::Document,
         .run = [](const Objects& o) { o.document->DoFileSave(); }},
        {.id = ID_FILE_SAVE_AS, .menus = Menus::WithMap, .popup = {"&File"}, .text = "Save &As...",
         .prompt = "Save the active document with a new name\nSave As", .target = Target::Document,
         .run = [](const Objects& o) { o.document->DoSave(QString()); }},
        {.id = ID_FILE_EXPORT, .menus = Menus::WithMap, .popup = {"&File"}, .text = "&Export...",
         .prompt = "Write a picture of the map as PNG, SVG or PDF\nExport", .target = Target::Document,
         .run = [](const Objects& o) { o.frame->ExportActiveMap(); }},
        {.id = ID_FILE_IMPORT, .menus = Menus::WithMap, .popup = {"&File"}, .text = "&Import...",
         .prompt = "Merge the devices and links of nmap scans, LLDP reports or CSV lists into the map\nImport",
         .target = Target::Canvas, .run = [](const Objects& o) {
             // Redraws when the import returns true and leaves the window alone otherwise. The
             // import itself goes through the frame; the row still needs Target::Canvas for this
             // redraw, whereas Export, which redraws nothing here, gets by with Target::Document.
             if (o.frame->ImportIntoActiveMap())
                 o.canvas->RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
         }},
        {.id = ID_FILE_PRINT, .menus = Menus::WithMap, .popup = {"&File"}, .beginsGroup = true,
         .text = "&Print...\tCtrl+P", .prompt = "Print the active document\nPrint", .keys = "Ctrl+P",
         .toolbarSlot = 9, .icon = AppIcons::PrintButton, .target = Target::View,
         .run = [](const Objects& o) { o.view->OnFilePrint(); }},
        {.id = ID_FILE_PRINT_DIRECT, .target = Target::View, .run = [](const Objects& o) { o.view->OnFilePrint(); }},
        {.id = ID_FILE_PRINT_PREVIEW, .menus = Menus::WithMap, .popup = {"&File"}, .text = "Print Pre&view",
         .prompt = "Display full pages\nPrint Preview", .target = Target::View,
         .run = [](const Objects& o) { o.view->OnFilePrintPreview(); }},
        {.id = ID_FILE_PRINT_SETUP, .menus = Menus::Both, .popup = {"&File"}, .text = "P&rint Setup...",
         .prompt = "Change the printer and printing options\nPrint Setup", .target = Target::Application,
         .run = [](const Objects& o) { o.app->OnFilePrintSetup(); }},
        // No handler, so greyed: the frame shows the recent files in its place.
        {.id = ID_FILE_MRU_FILE1, .menus = Menus::Both, .popup = {"&File"}, .beginsGroup = true,
         .text = "Recent File", .prompt = "Open this document"},
        {.id = ID_APP_EXIT, .menus = Menus::Both, .popup = {"&File"}, .beginsGroup = true, .text = "E&xit\tCtrl+Q",
         .prompt = "Quit the application; prompts to save documents\nExit",
         .keys = "Ctrl+Q", .target = Target::Frame, .run = [](const Objects& o) { o.frame->close(); }},

        // Edit
        {.id = ID_EDIT_UNDO, .menus = Menus::WithMap, .popup = {"&Edit"}, .text = "&Undo\tCtrl+Z",
         .prompt = "Undo the last action\nUndo", .keys = "Ctrl+Z; Alt+Backspace", .target = Target::Canvas,
         .enabled = [](const Objects& o) { return o.document->m_map.GetUndoCount() > 0; },
         .run = [](const Objects& o) { o.canvas->OnEditUndo(); }},
        {.id = ID_EDIT_REDO, .menus = Menus::WithMap, .popup = {"&Edit"}, .text = "&Redo\tCtrl+Y",
         .prompt = "Redo the previously undone action\nRedo", .keys = "Ctrl+Y; Ctrl+Shift+Z",
         .target = Target::Canvas,
         .enabled = [](const Objects& o) { return o.document->m_map.GetRedoCount() > 0; },
         .run = [](const Objects& o) { o.canvas->OnEditRedo(); }},
        {.id = ID_EDIT_CUT, .menus = Menus::WithMap, .popup = {"&Edit"}, .beginsGroup = true,
         .text = "Cu&t\tCtrl+X", .prompt = "Cut the selection and put it on the Clipboard\nCut",
         .keys = "Ctrl+X; Shift+Del", .toolbarSlot = 5, .icon = AppIcons::CutButton, .target = Target::Canvas,
         .enabled = AsTheCanvasPopup(ID_EDIT_CUT), .run = [](const Objects& o) { o.canvas->OnEditCut(); }},
        {.id = ID_EDIT_COPY, .menus = Menus::WithMap, .popup = {"&Edit"}, .text = "&Copy\tCtrl+C",
         .prompt = "Copy the selection and put it on the Clipboard\nCopy", .keys = "Ctrl+C; Ctrl+Ins",
         .toolbarSlot = 6, .icon = AppIcons::CopyButton, .target = Target::Canvas,
         .enabled = AsTheCanvasPopup(ID_EDIT_COPY), .run = [](const Objects& o) { o.canvas->OnEditCopy(); }},
        {.id = ID_EDIT_PASTE, .menus = Menus::WithMap, .popup = {"&Edit"}, .text = "&Paste\tCtrl+V",
         .prompt = "Insert Clipboard contents\nPaste", .keys = "Ctrl+V; Shift+Ins", .toolbarSlot = 7,
         .icon = AppIcons::PasteButton, .target = Target::Canvas, .enabled = AsTheCanvasPopup(ID_EDIT_PASTE),
         .run = [](const Objects& o) { o.canvas->OnEditPaste(); }},
        {.id = ID_EDIT_CLEAR, .menus = Menus::WithMap, .popup = {"&Edit"}, .text = "&Delete\tDel",
         .prompt = "Delete the selection\nDelete", .keys = "Del", .target = Target::Canvas,
         .enabled = [](const Objects& o) { return o.canvas->IsAnyObjectSelected() || o.canvas->GetSelectedLink(); },
         .run = [](const Objects& o) { o.canvas->DeleteSelected(); }},
        {.id = ID_EDIT_SELECT_ALL, .menus = Menus::WithMap, .popup = {"&Edit"}, .text = "Select &All\tCtrl+A",
         .prompt = "Select every object of the map\nSelect All", .keys = "Ctrl+A", .target = Target::Canvas,
         .run = [](const Objects& o) { o.canvas->SelectAll(); }},
        {.id = ID_EDIT_FIND, .menus = Menus::WithMap, .popup = {"&Edit"}, .beginsGroup = true,
         .text = "&Find...\tCtrl+F", .prompt = "Find a symbol by its title\nFind", .keys = "Ctrl+F",
         .target = Target::Frame, .enabled = WithMap, .run = [](const Objects& o) { o.frame->GetFindBar()->Open(); }},
        {.id = ID_LINK_LABEL, .menus = Menus::WithMap, .popup = {"&Edit"}, .beginsGroup = true,
         .text = "Link Label...", .prompt = "Label the link between the two selected objects\nLink Label",
         .target = Target::Canvas, .enabled = AsTheCanvasPopup(ID_LINK_LABEL),
         .run = [](const Objects& o) { o.canvas->OnLinkLabel(); }},

        // View
        {.id = ID_VIEW_TOOLBAR, .menus = Menus::Both, .popup = {"&View"}, .text = "&Toolbar",
         .prompt = "Show or hide the toolbar\nToggle ToolBar", .target = Target::Frame,
         .checked = [](const Objects& o) { return o.frame->GetToolBar()->isVisibleTo(o.frame); },
         .run = [](const Objects& o) { o.frame->GetToolBar()->setVisible(!o.frame->GetToolBar()->isVisible()); }},
        {.id = ID_VIEW_STATUS_BAR, .menus = Menus::Both, .popup = {"&View"}, .text = "&Status Bar",
         .prompt = "Show or hide the status bar\nToggle StatusBar", .target = Target::Frame,
         .checked = [](const Objects& o) { return o.frame->statusBar()->isVisibleTo(o.frame); },
         .run = [](const Objects& o) { o.frame->statusBar()->setVisible(!o.frame->statusBar()->isVisible()); }},
        {.id = ID_VIEW_PROPERTIES, .menus = Menus::WithMap, .popup = {"&View"}, .text = "&Properties",
         .prompt = "Show or hide the properties of the selected symbols\nProperties", .target = Target::Frame,
         .checked = [](const Objects& o) { return o.frame->GetPropertiesPanel()->isVisibleTo(o.frame); },
         .run = [](const Objects& o) { o.frame->GetPropertiesPanel()->setVisible(!o.frame->GetPropertiesPanel()->isVisible()); }},
        {.id = ID_VIEW_SHOW_ADDRESSES, .menus = Menus::WithMap, .popup = {"&View"}, .beginsGroup = true,
         .text = "Show &Addresses", .prompt = "Show the first address of each symbol under its title\nShow Addresses",
         .target = Target::Application, .checked = [](const Objects&) { return ViewOptions::ShowAddresses(); },
         .run =
             [](const Objects& o) {
                 // Stores the opposite of what is read at this moment. The row's check mark reads
                 // the same function, so the two cannot disagree. The option belongs to
                 // ViewOptions and not to a map, so there is no snapshot and no mark of change
                 // here.
                 ViewOptions::SetShowAddresses(!ViewOptions::ShowAddresses());
                 // Has to follow the setter, since the new value is not passed along: ApplyToAll
                 // is given the application alone. It gets the application and not the active
                 // canvas, so the option is not a matter of one window.
                 ViewOptions::ApplyToAll(*o.app);
             }},
        {.id = ID_VIEW_SHOW_PORT_LABELS, .menus = Menus::WithMap, .popup = {"&View"}, .text = "Show &Port Labels",
         .prompt = "Show the labels at the ends of links\nShow Port Labels", .target = Target::Application,
         .checked = [](const Objects&) { return ViewOptions::ShowPortLabels(); },
         .run =
             [](const Objects& o) {
                 // Separate from the address option above, so one can be on with the other off.
                 // With port labels on, the read gives true, false is stored, and the next reading
                 // for the check mark gives false.
                 ViewOptions::SetShowPortLabels(!ViewOptions::ShowPortLabels());
                 // Comes after the setter for the same reason as with the addresses. Full Titles
                 // needs no second step in its row, because there the application's SetFullTitles
                 // takes the new value itself.
                 ViewOptions::ApplyToAll(*o.app);
             }},
        {.id = ID_VIEW_FULL_TITLES, .menus = Menus::Both, .popup = {"&View"},
         .text = "F&ull Titles", .prompt = "Draw each title in full on one line under its symbol\nFull Titles",
         .target = Target::Application, .checked = [](const Objects&) { return FullTitlesSetting::Saved(); },
         .run = [](const Objects& o) { o.app->SetFullTitles(!FullTitlesSetting::Saved()); }},
        {.id = ID_VIEW_ZOOM_IN, .menus = Menus::WithMap, .popup = {"&View"}, .beginsGroup = true,
         .text = "Zoom &In\tCtrl++", .prompt = "Show the map larger\nZoom In", .keys = "Ctrl++; Ctrl+=",
         .target = Target::Canvas, .run = [](const Objects& o) { o.canvas->ZoomIn(); }},
        {.id = ID_VIEW_ZOOM_OUT, .menus = Menus::WithMap, .popup = {"&View"}, .text = "Zoom &Out\tCtrl+-",
         .prompt = "Show the map smaller\nZoom Out", .keys = "Ctrl+-", .target = Target::Canvas,
         .run = [](const Objects& o) { o.canvas->ZoomOut(); }},
        {.id = ID_VIEW_ZOOM_ACTUAL, .menus = Menus::WithMap, .popup = {"&View"}, .text = "&Actual Size\tCtrl+0",
         .prompt = "Show the map at its actual size\nActual Size", .keys = "Ctrl+0", .target = Target::Canvas,
         .run = [](const Objects& o) { o.canvas->ZoomActualSize(); }},
        {.id = ID_VIEW_ZOOM_FIT, .menus = Menus::WithMap, .popup = {"&View"}, .text = "Zoom to &Fit\tCtrl+Shift+F",
         .prompt = "Show the whole map in the window\nZoom to Fit", .keys = "Ctrl+Shift+F",
         .target = Target::Canvas, .run = [](const Objects& o) { o.canvas->ZoomToFit(); }},
        {.id = ID_VIEW_ZOOM_SELECTION, .menus = Menus::WithMap, .popup = {"&View"}, .text = "Zoom to S&election",
         .prompt = "Show the selected symbols filling the window\nZoom to Selection", .target = Target::Canvas,
         .enabled = [](const Objects& o) { return o.canvas->IsAnyObjectSelected(); },
         .run = [](const Objects& o) { o.canvas->ZoomToSelection(); }},

        // Insert: the kinds of device, labelled, also on the toolbar.
        {.id = ID_ADD_SERVER, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Server",
         .prompt = "Add a server symbol\nServer", .toolbarSlot = 11, .icon = AppIcons::ServerButton,
         .target = Target::View, .checked = Waiting(SYMBOL_SERVER), .run = Place(SYMBOL_SERVER)},
        {.id = ID_ADD_CLIENT, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Client",
         .prompt = "Add a client symbol\nClient", .toolbarSlot = 12, .icon = AppIcons::ClientButton,
         .target = Target::View, .checked = Waiting(SYMBOL_CLIENT), .run = Place(SYMBOL_CLIENT)},
        {.id = ID_ADD_PRINTER, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Printer",
         .prompt = "Add a printer symbol\nPrinter", .toolbarSlot = 13, .icon = AppIcons::PrinterButton,
         .target = Target::View, .checked = Waiting(SYMBOL_PRINTER), .run = Place(SYMBOL_PRINTER)},
        {.id = ID_ADD_HUB, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Hub",
         .prompt = "Add a hub symbol\nHub", .toolbarSlot = 14, .icon = AppIcons::HubButton, .target = Target::View,
         .checked = Waiting(SYMBOL_HUB), .run = Place(SYMBOL_HUB)},
        {.id = ID_ADD_MODEM, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "Cable/ADSL &Modem",
         .prompt = "Add a cable/ADSL modem symbol\nModem", .toolbarSlot = 15, .icon = AppIcons::ModemButton,
         .target = Target::View, .checked = Waiting(SYMBOL_MODEM), .run = Place(SYMBOL_MODEM)},
        {.id = ID_ADD_INTERNET, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Internet",
         .prompt = "Add an internet symbol\nInternet", .toolbarSlot = 16,
         .icon = AppIcons::SymbolButtonOf<SYMBOL_INTERNET>, .target = Target::View, .checked = Waiting(SYMBOL_INTERNET), .run = Place(SYMBOL_INTERNET)},
        {.id = ID_ADD_ROUTER, .menus = Menus::WithMap, .popup = {"&Insert"}, .beginsGroup = true, .text = "&Router",
         .prompt = "Add a router symbol\nRouter", .toolbarSlot = 17, .icon = AppIcons::SymbolButtonOf<SYMBOL_ROUTER>,
         .target = Target::View, .checked = Waiting(SYMBOL_ROUTER), .run = Place(SYMBOL_ROUTER)},
        {.id = ID_ADD_SWITCH, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "S&witch",
         .prompt = "Add a switch symbol\nSwitch", .toolbarSlot = 18, .icon = AppIcons::SymbolButtonOf<SYMBOL_SWITCH>,
         .target = Target::View, .checked = Waiting(SYMBOL_SWITCH), .run = Place(SYMBOL_SWITCH)},
        {.id = ID_ADD_FIREWALL, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Firewall",
         .prompt = "Add a firewall symbol\nFirewall", .toolbarSlot = 19,
         .icon = AppIcons::SymbolButtonOf<SYMBOL_FIREWALL>, .target = Target::View, .checked = Waiting(SYMBOL_FIREWALL), .run = Place(SYMBOL_FIREWALL)},
        {.id = ID_ADD_WIRELESS_ACCESS_POINT, .menus = Menus::WithMap, .popup = {"&Insert"},
         .text = "Wireless &Access Point", .prompt = "Add a wireless access point symbol\nWireless Access Point",
         .toolbarSlot = 20, .icon = AppIcons::SymbolButtonOf<SYMBOL_WIRELESS_ACCESS_POINT>, .target = Target::View,
         .checked = Waiting(SYMBOL_WIRELESS_ACCESS_POINT), .run = Place(SYMBOL_WIRELESS_ACCESS_POINT)},
        {.id = ID_ADD_STORAGE, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "S&torage",
         .prompt = "Add a storage symbol\nStorage", .toolbarSlot = 21, .icon = AppIcons::SymbolButtonOf<SYMBOL_STORAGE>,
         .target = Target::View, .checked = Waiting(SYMBOL_STORAGE), .run = Place(SYMBOL_STORAGE)},
        {.id = ID_ADD_LAPTOP, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Laptop",
         .prompt = "Add a laptop symbol\nLaptop", .toolbarSlot = 22, .icon = AppIcons::SymbolButtonOf<SYMBOL_LAPTOP>,
         .target = Target::View, .checked = Waiting(SYMBOL_LAPTOP), .run = Place(SYMBOL_LAPTOP)},
        {.id = ID_ADD_IP_PHONE, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "IP Ph&one",
         .prompt = "Add an IP phone symbol\nIP Phone", .toolbarSlot = 23,
         .icon = AppIcons::SymbolButtonOf<SYMBOL_IP_PHONE>, .target = Target::View, .checked = Waiting(SYMBOL_IP_PHONE), .run = Place(SYMBOL_IP_PHONE)},
        {.id = ID_ADD_VIRTUAL_MACHINE, .menus = Menus::WithMap, .popup = {"&Insert"}, .text = "&Virtual Machine",
         .prompt = "Add a virtual machine symbol\nVirtual Machine", .toolbarSlot = 24,
         .icon = AppIcons::SymbolButtonOf<SYMBOL_VIRTUAL_MACHINE>, .target = Target::View,
         .checked = Waiting(SYMBOL_VIRTUAL_MACHINE), .run = Place(SYMBOL_VIRTUAL_MACHINE)},
        // Arrange
        {.id = ID_EDIT_GROUP, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "&Group\tCtrl+G",
         .prompt = "Make the selected objects one group\nGroup", .keys = "Ctrl+G", .target = Target::Canvas,
         .enabled = AsTheFrameworkPopup(ID_EDIT_GROUP), .run = [](const Objects& o) { o.canvas->OnEditGroup(); }},
        {.id = ID_EDIT_UNGROUP, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "&Ungroup\tCtrl+Shift+G",
         .prompt = "Break the groups of the selected objects\nUngroup", .keys = "Ctrl+Shift+G",
         .target = Target::Canvas, .enabled = AsTheFrameworkPopup(ID_EDIT_UNGROUP),
         .run = [](const Objects& o) { o.canvas->OnEditUngroup(); }},
        {.id = ID_ARRANGE_ALIGN_LEFT, .menus = Menus::WithMap, .popup = {"&Arrange"}, .beginsGroup = true,
         .text = "&Align Left", .prompt = "Align the left edges with the last selected object\nAlign Left",
         .target = Target::Canvas, .enabled = SeveralSelected, .run = [](const Objects& o) { o.canvas->AlignLeft(); }},
        {.id = ID_ARRANGE_ALIGN_RIGHT, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "Align &Right",
         .prompt = "Align the right edges with the last selected object\nAlign Right", .target = Target::Canvas,
         .enabled = SeveralSelected, .run = [](const Objects& o) { o.canvas->AlignRight(); }},
        {.id = ID_ARRANGE_ALIGN_TOP, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "Align &Top",
         .prompt = "Align the top edges with the last selected object\nAlign Top", .target = Target::Canvas,
         .enabled = SeveralSelected, .run = [](const Objects& o) { o.canvas->AlignTop(); }},
        {.id = ID_ARRANGE_ALIGN_BOTTOM, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "Align &Bottom",
         .prompt = "Align the bottom edges with the last selected object\nAlign Bottom", .target = Target::Canvas,
         .enabled = SeveralSelected, .run = [](const Objects& o) { o.canvas->AlignBottom(); }},
        {.id = ID_ARRANGE_SAME_WIDTH, .menus = Menus::WithMap, .popup = {"&Arrange"}, .beginsGroup = true,
         .text = "Make Same &Width", .prompt = "Give the selected objects the last selected one's width\nSame Width",
         .target = Target::Canvas, .enabled = SeveralSelected,
         .run = [](const Objects& o) { o.canvas->MakeSameWidth(); }},
        {.id = ID_ARRANGE_SAME_HEIGHT, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "Make Same &Height",
         .prompt = "Give the selected objects the last selected one's height\nSame Height", .target = Target::Canvas,
         .enabled = SeveralSelected, .run = [](const Objects& o) { o.canvas->MakeSameHeight(); }},
        {.id = ID_ARRANGE_SAME_SIZE, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "Make Same Si&ze",
         .prompt = "Give the selected objects the last selected one's size\nSame Size", .target = Target::Canvas,
         .enabled = SeveralSelected, .run = [](const Objects& o) { o.canvas->MakeSameSize(); }},
        {.id = ID_ARRANGE_UP, .menus = Menus::WithMap, .popup = {"&Arrange"}, .beginsGroup = true,
         .text = "U&p\tPgUp", .prompt = "Draw the selected object one step later\nUp", .keys = "PgUp",
         .target = Target::Canvas, .enabled = OneSelected, .run = Reorder(&CDiagramEditor::MoveUp)},
        {.id = ID_ARRANGE_DOWN, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "Dow&n\tPgDown",
         .prompt = "Draw the selected object one step earlier\nDown", .keys = "PgDown", .target = Target::Canvas,
         .enabled = OneSelected, .run = Reorder(&CDiagramEditor::MoveDown)},
        {.id = ID_ARRANGE_TO_FRONT, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "To &Front\tCtrl+PgUp",
         .prompt = "Draw the selected object above all others\nTo Front", .keys = "Ctrl+PgUp",
         .target = Target::Canvas, .enabled = OneSelected, .run = Reorder(&CDiagramEditor::MoveToFront)},
        {.id = ID_ARRANGE_TO_BACK, .menus = Menus::WithMap, .popup = {"&Arrange"}, .text = "To Bac&k\tCtrl+PgDown",
         .prompt = "Draw the selected object below all others\nTo Back", .keys = "Ctrl+PgDown",
         .target = Target::Canvas, .enabled = OneSelected, .run = Reorder(&CDiagramEditor::MoveToBack)},

        {.id = ID_LAYOUT_TIERED, .menus = Menus::WithMap, .popup = {"&Arrange", "&Layout"}, .beginsGroup = true,
         .text = "Tiered",
         .prompt = "Lay out the selection, or the map, in rows by the links from a root\nTiered layout",
         .target = Target::Canvas, .enabled = MapHasSymbols, .run = LayOut(LayoutChoice::Tiered)},
        {.id = ID_LAYOUT_GRID, .menus = Menus::WithMap, .popup = {"&Arrange", "&Layout"}, .text = "Grid",
         .prompt = "Lay out the selection, or the map, in rows and columns by title\nGrid layout",
         .target = Target::Canvas, .enabled = MapHasSymbols, .run = LayOut(LayoutChoice::Grid)},
        {.id = ID_LAYOUT_CIRCLE, .menus = Menus::WithMap, .popup = {"&Arrange", "&Layout"}, .text = "Circle",
         .prompt = "Lay out the selection, or the map, around a circle in link order\nCircle layout",
         .target = Target::Canvas, .enabled = MapHasSymbols, .run = LayOut(LayoutChoice::Circle)},
        {.id = ID_LAYOUT_DOT, .menus = Menus::WithMap, .popup = {"&Arrange", "&Layout"}, .beginsGroup = true,
         .text = "Graphviz dot", .prompt = "Lay out the selection, or the map, in layers with Graphviz dot\nGraphviz dot",
         .target = Target::Canvas, .enabled = GraphvizCanRun(LayoutChoice::Dot),
         .tooltip = GraphvizTooltip(LayoutChoice::Dot), .run = LayOut(LayoutChoice::Dot)},
        {.id = ID_LAYOUT_SFDP, .menus = Menus::WithMap, .popup = {"&Arrange", "&Layout"}, .text = "Graphviz sfdp",
         .prompt = "Lay out the selection, or the map, as springs with Graphviz sfdp\nGraphviz sfdp",
         .target = Target::Canvas, .enabled = GraphvizCanRun(LayoutChoice::Sfdp),
         .tooltip = GraphvizTooltip(LayoutChoice::Sfdp), .run = LayOut(LayoutChoice::Sfdp)},
        {.id = ID_LAYOUT_ONLY_NEW, .menus = Menus::WithMap, .popup = {"&Arrange", "&Layout"}, .beginsGroup = true,
         .text = "Only new symbols",
         .prompt = "Lay out only the symbols nothing has placed yet, next to what they link to\nOnly new symbols",
         .target = Target::Application, .checked = [](const Objects&) { return OnlyNewSymbols(); },
         .run = [](const Objects&) { SetOnlyNewSymbols(!OnlyNewSymbols()); }},
        // Window
        {.id = ID_WINDOW_NEW, .menus = Menus::WithMap, .popup = {"&Window"}, .text = "&New Window",
         .prompt = "Open another window for the active document\nNew Window", .target = Target::Document,
         .run = [](const Objects& o) { o.app->OnWindowNew(*o.document); }},
        {.id = ID_WINDOW_CASCADE, .menus = Menus::WithMap, .popup = {"&Window"}, .text = "&Cascade",
         .prompt = "Arrange windows so they overlap\nCascade Windows", .target = Target::Frame, .enabled = WithMap,
         .run = [](const Objects& o) { o.frame->GetMdiArea()->cascadeSubWindows(); }},
        {.id = ID_WINDOW_TILE_HORZ, .menus = Menus::WithMap, .popup = {"&Window"}, .text = "&Tile",
         .prompt = "Arrange windows as non-overlapping tiles\nTile Windows", .target = Target::Frame,
         .enabled = WithMap, .run = [](const Objects& o) { o.frame->GetMdiArea()->tileSubWindows(); }},
        {.id = ID_WINDOW_ARRANGE, .menus = Menus::WithMap, .popup = {"&Window"}, .text = "&Arrange Icons",
         .prompt = "Arrange icons at the bottom of the window\nArrange Icons", .target = Target::Frame,
         .enabled = WithMap, .run = [](const Objects& o) { o.frame->ArrangeIcons(); }},
        {.id = ID_NEXT_PANE, .prompt = "Switch to the next window pane\nNext Pane", .keys = "F6",
         .target = Target::Frame, .enabled = WithMap,
         .run = [](const Objects& o) { o.frame->GetMdiArea()->activateNextSubWindow(); }},
        {.id = ID_PREV_PANE, .prompt = "Switch back to the previous window pane\nPrevious Pane", .keys = "Shift+F6",
         .target = Target::Frame, .enabled = WithMap,
         .run = [](const Objects& o) { o.frame->GetMdiArea()->activatePreviousSubWindow(); }},

        // Help
        {.id = ID_HELP, .menus = Menus::Both, .popup = {"&Help"}, .text = "Tarnwick &Help\tF1",
         .prompt = "Show how to draw and edit a network map\nHelp", .keys = "F1", .target = Target::Frame,
         .run = [](const Objects& o) { o.frame->ShowHelp(); }},
        {.id = ID_APP_ABOUT, .menus = Menus::Both, .popup = {"&Help"}, .text = "&About Tarnwick...",
         .prompt = "Display program information, version number and copyright\nAbout",
         .target = Target::Application, .run = [](const Objects& o) { o.app->OnAppAbout(); }},

    });
}

}

// Gives every caller the same table by reference, and const keeps one caller from altering a
// command for the others. Whether a command is greyed or checked is not stored in the rows written
// here; their predicates work it out when they are asked.
const CommandTable& ShellCommands()
{
    // Built at the first call and kept until the program ends; the language makes sure that this
    // happens once even if two threads arrive together. Building stores the handlers and
    // predicates without running them, so no frame, document or canvas has to exist yet.
    static const CommandTable table = MakeShellCommands();
    return table;
}
