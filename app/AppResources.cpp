#include "app/AppResources.h"

#include <utility>

#include "network/NetworkConstants.h"
#include "platform/CMenu.h"
#include "platform/ResourceRegistry.h"

namespace {

struct MenuEntry {
    UINT id;  // 0: separator
    const char* text;
    UINT flags = MF_STRING;
};

CMenu Popup(std::initializer_list<MenuEntry> entries)
{
    CMenu popup;
    popup.CreatePopupMenu();
    for (const MenuEntry& entry : entries) {
        if (entry.id == 0)
            popup.AppendMenu(MF_SEPARATOR);
        else
            popup.AppendMenu(entry.flags, entry.id, entry.text);
    }
    return popup;
}

CMenu FileMenu(bool withDocument)
{
    if (!withDocument)
        return Popup({{ID_FILE_NEW, "&New\tCtrl+N"},
                      {ID_FILE_OPEN, "&Open...\tCtrl+O"},
                      {0, ""},
                      {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
                      {0, ""},
                      {ID_FILE_MRU_FILE1, "Recent File", MF_GRAYED},
                      {0, ""},
                      {ID_APP_EXIT, "E&xit"}});
    return Popup({{ID_FILE_NEW, "&New\tCtrl+N"},
                  {ID_FILE_OPEN, "&Open...\tCtrl+O"},
                  {ID_FILE_CLOSE, "&Close"},
                  {ID_FILE_SAVE, "&Save\tCtrl+S"},
                  {ID_FILE_SAVE_AS, "Save &As..."},
                  {ID_FILE_EXPORT, "&Export..."},
                  {0, ""},
                  {ID_FILE_PRINT, "&Print...\tCtrl+P"},
                  {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
                  {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
                  {0, ""},
                  {ID_FILE_MRU_FILE1, "Recent File", MF_GRAYED},
                  {0, ""},
                  {ID_APP_EXIT, "E&xit"}});
}

CMenu ViewMenu(bool withDocument)
{
    if (!withDocument)
        return Popup({{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}});
    return Popup({{ID_VIEW_TOOLBAR, "&Toolbar"},
                  {ID_VIEW_STATUS_BAR, "&Status Bar"},
                  {0, ""},
                  {ID_VIEW_ZOOM_IN, "Zoom &In\tCtrl++"},
                  {ID_VIEW_ZOOM_OUT, "Zoom &Out\tCtrl+-"},
                  {ID_VIEW_ZOOM_ACTUAL, "&Actual Size\tCtrl+0"},
                  {ID_VIEW_ZOOM_FIT, "Zoom to &Fit\tCtrl+Shift+F"},
                  {ID_VIEW_ZOOM_SELECTION, "Zoom to S&election"}});
}
CMenu HelpMenu() { return Popup({{ID_APP_ABOUT, "&About Tarnwick..."}}); }

CMenu MainFrameMenu()
{
    CMenu menu;
    menu.CreateMenu();
    menu.AppendSubMenu(FileMenu(false), "&File");
    menu.AppendSubMenu(ViewMenu(false), "&View");
    menu.AppendSubMenu(HelpMenu(), "&Help");
    return menu;
}

CMenu DocumentMenu()
{
    CMenu menu;
    menu.CreateMenu();
    menu.AppendSubMenu(FileMenu(true), "&File");
    menu.AppendSubMenu(Popup({{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
                              {ID_EDIT_REDO, "&Redo\tCtrl+Y"},
                              {0, ""},
                              {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
                              {ID_EDIT_COPY, "&Copy\tCtrl+C"},
                              {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
                              {0, ""},
                              {ID_EDIT_FIND, "&Find...\tCtrl+F"},
                              {0, ""},
                              {ID_LINK_LABEL, "Link Label..."}}),
                       "&Edit");
    menu.AppendSubMenu(ViewMenu(true), "&View");
    menu.AppendSubMenu(Popup({{ID_WINDOW_NEW, "&New Window"},
                              {ID_WINDOW_CASCADE, "&Cascade"},
                              {ID_WINDOW_TILE_HORZ, "&Tile"},
                              {ID_WINDOW_ARRANGE, "&Arrange Icons"}}),
                       "&Window");
    menu.AppendSubMenu(HelpMenu(), "&Help");
    return menu;
}

const std::pair<UINT, const char*> kStrings[] = {
    {IDR_MAINFRAME, "Tarnwick"},
    {IDR_TARNWITYPE, "\nTarnwi\nTarnwi\n\n\nTarnwick.Document\nTarnwi Document"},
    {ID_ADD_SERVER, "Add a server symbol\nServer"},
    {ID_ADD_CLIENT, "Add a client symbol\nClient"},
    {ID_ADD_PRINTER, "Add a printer symbol\nPrinter"},
    {ID_ADD_HUB, "Add a hub symbol\nHub"},
    {ID_ADD_MODEM, "Add a cable/ADSL modem symbol\nModem"},
    {ID_ADD_INTERNET, "Add an internet symbol\nInternet"},
    {33442, "Link the two selected objects"},
    {ID_LINK_LABEL, "Label the link between the two selected objects\nLink Label"},
    {IDS_APP_TITLE, "Tarnwick"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_EDIT_FIND, "Find a symbol by its title\nFind"},
    {ID_FILE_EXPORT, "Write a picture of the map as PNG, SVG or PDF\nExport"},
    {ID_VIEW_ZOOM_IN, "Show the map larger\nZoom In"},
    {ID_VIEW_ZOOM_OUT, "Show the map smaller\nZoom Out"},
    {ID_VIEW_ZOOM_ACTUAL, "Show the map at its actual size\nActual Size"},
    {ID_VIEW_ZOOM_FIT, "Show the whole map in the window\nZoom to Fit"},
    {ID_VIEW_ZOOM_SELECTION, "Show the selected symbols filling the window\nZoom to Selection"},
    {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

CString Half(UINT id, bool second)
{
    CString text = ResourceRegistry::LoadString(id);
    auto newline = text.find('\n');
    if (newline == CString::npos)
        return second ? CString() : text;
    return second ? text.substr(newline + 1) : text.substr(0, newline);
}

}

void RegisterAppResources()
{
    ResourceRegistry::RegisterMenu(IDR_MAINFRAME, MainFrameMenu());
    ResourceRegistry::RegisterMenu(IDR_TARNWITYPE, DocumentMenu());
    for (const auto& [id, text] : kStrings)
        ResourceRegistry::RegisterString(id, text);
    for (UINT id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + 16; ++id)
        ResourceRegistry::RegisterString(id, "Open this document");
}

CString CommandPrompt(UINT id) { return Half(id, false); }
CString CommandTooltip(UINT id) { return Half(id, true); }
