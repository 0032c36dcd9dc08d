// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

#include <cstdint>
#include <functional>
#include <vector>

class CNetworkEditor;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The dock beside the canvas that shows and edits what the selected symbols of the active map
// are: title, kind and properties (key/value rows that can be added, removed and edited).
// Values the symbols share show; values that differ show blank, and what is typed goes to every
// selected symbol. Each change is one undo step and marks the map modified.
class PropertiesPanel : public QDockWidget {
    Q_OBJECT
public:
    // The canvas whose map's selection the panel shows; none without a map window.
    using ActiveCanvas = std::function<CNetworkEditor*()>;

    PropertiesPanel(ActiveCanvas activeCanvas, QWidget* parent);

    // Shows the selection as it is now; nothing happens while it is as last shown.
    void Refresh();

    // For tests: the widgets a person uses.
    QLineEdit* TitleField() const { return m_title; }
    QComboBox* KindField() const { return m_kind; }
    QTableWidget* PropertyTable() const { return m_table; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }

private:
    // The selection as last shown: each selected symbol and its revision.
    std::vector<std::uintptr_t> Fingerprint(CNetworkEditor* canvas) const;
    void Show(CNetworkEditor* canvas);
    // Carries one edit out on the active selection, then repaints and shows the result.
    void Apply(const std::function<bool(class SelectedSymbols&)>& edit);
    void OnTitleEdited();
    void OnKindChosen(int index);
    void OnItemChanged(QTableWidgetItem* item);
    void OnAdd();
    void OnRemove();

    ActiveCanvas m_activeCanvas;
    QLineEdit* m_title;
    QComboBox* m_kind;
    QTableWidget* m_table;
    QPushButton* m_add;
    QPushButton* m_remove;
    std::vector<std::uintptr_t> m_shown;
    // Filling the widgets is no edit.
    bool m_filling = false;
};
