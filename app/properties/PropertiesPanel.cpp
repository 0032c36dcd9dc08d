// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/properties/PropertiesPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/DeviceKind.h"
#include "network/SelectedSymbols.h"
#include "platform/WindowConstants.h"
#include "platform/qt/paint/QtText.h"

namespace {

// The picture numbers of the kinds a symbol can be, in the order the list offers them.
constexpr int kKinds[] = {143, 139, 142, 140, 138, 141, 144, 145, 146, 147, 148, 149, 150, 151};

// Keys stay in the item: the key column's text may be edited away from it.
constexpr int kKeyRole = Qt::UserRole;

const QString kMixed = QStringLiteral("(mixed)");

CNetworkEntityContainer* MapOf(CNetworkEditor* canvas)
{
    // Null without a canvas, and also when the canvas holds no container or one of another type.
    // Callers take null as nothing to show or edit.
    return canvas ? dynamic_cast<CNetworkEntityContainer*>(canvas->GetContainer()) : nullptr;
}

// A key no selected symbol has yet: "key", then "key 2", "key 3", ...
CString NewKey(const SelectedSymbols& selected)
{
    // The rows are finite, so the loop ends. With "key" and "key 3" taken, the result is "key 2":
    // the first gap is used.
    const auto rows = selected.Properties();
    for (int n = 1;; ++n) {
        const CString key = n == 1 ? CString("key") : "key " + std::to_string(n);
        if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == key; }))
            return key;
    }
}

}

PropertiesPanel::PropertiesPanel(ActiveCanvas activeCanvas, QWidget* parent)
    : QDockWidget(QStringLiteral("Properties"), parent),
      m_activeCanvas(std::move(activeCanvas)),
      m_title(new QLineEdit),
      m_kind(new QComboBox),
      m_table(new QTableWidget(0, 2)),
      m_add(new QPushButton(QStringLiteral("&Add"))),
      m_remove(new QPushButton(QStringLiteral("&Remove")))
{
    setObjectName(QStringLiteral("Properties"));
    // The picture number travels as item data: Show finds the entry by it and OnKindChosen reads
    // it back, so list positions carry no meaning of their own.
    for (int picture : kKinds)
        m_kind->addItem(QString::fromUtf8(DeviceKindName(picture)), picture);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Title:"), m_title);
    form->addRow(QStringLiteral("&Kind:"), m_kind);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout;
    layout->addLayout(form);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    auto* content = new QWidget;
    // The widgets were made without a parent. Setting the layout makes them children of content,
    // which the dock owns after setWidget.
    content->setLayout(layout);
    setWidget(content);

    connect(m_title, &QLineEdit::editingFinished, this, &PropertiesPanel::OnTitleEdited);
    // activated comes only from a user's choice, not from setCurrentIndex, so OnKindChosen needs
    // no m_filling check. itemChanged also fires when code fills the table, so OnItemChanged does.
    connect(m_kind, &QComboBox::activated, this, &PropertiesPanel::OnKindChosen);
    connect(m_table, &QTableWidget::itemChanged, this, &PropertiesPanel::OnItemChanged);
    connect(m_add, &QPushButton::clicked, this, &PropertiesPanel::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &PropertiesPanel::OnRemove);
    Show(nullptr);
}

// The canvas pointer comes first, then two numbers for each selected symbol: two symbols give five
// numbers. Another canvas, another selection or a new revision makes the list differ. The pointers
// are kept as plain numbers to compare and are not followed later.
std::vector<std::uintptr_t> PropertiesPanel::Fingerprint(CNetworkEditor* canvas) const
{
    std::vector<std::uintptr_t> fingerprint{reinterpret_cast<std::uintptr_t>(canvas)};
    if (CNetworkEntityContainer* map = MapOf(canvas)) {
        const SelectedSymbols selected(*map);
        for (CNetworkSymbol* symbol : selected.Symbols()) {
            fingerprint.push_back(reinterpret_cast<std::uintptr_t>(symbol));
            fingerprint.push_back(static_cast<std::uintptr_t>(symbol->GetRevision()));
        }
    }
    return fingerprint;
}

void PropertiesPanel::Refresh()
{
    CNetworkEditor* canvas = m_activeCanvas();
    // Leaving the widgets alone while nothing has changed keeps text that is still being typed;
    // Show would overwrite it.
    if (Fingerprint(canvas) != m_shown)
        Show(canvas);
}

void PropertiesPanel::Show(CNetworkEditor* canvas)
{
    // Must be set before any widget is touched: filling the table emits itemChanged, and disabling
    // a focused title can emit editingFinished. Without the flag these would return as edits of
    // the map.
    m_filling = true;
    m_shown = Fingerprint(canvas);
    CNetworkEntityContainer* map = MapOf(canvas);
    const bool any = map && !SelectedSymbols(*map).IsEmpty();
    for (QWidget* field : std::initializer_list<QWidget*>{m_title, m_kind, m_table, m_add, m_remove})
        field->setEnabled(any);
    m_table->setRowCount(0);
    m_title->clear();
    m_title->setPlaceholderText(QString());
    m_kind->setCurrentIndex(-1);
    m_kind->setPlaceholderText(QString());
    if (any) {
        const SelectedSymbols selected(*map);
        const SelectedSymbols::Shared title = selected.Title();
        // setText also clears the field's modified flag, which OnTitleEdited relies on to tell
        // typing from filling.
        m_title->setText(ToQString(title.value));
        m_title->setPlaceholderText(title.mixed ? kMixed : QString());
        // findData gives -1 for a number that is not in the list; the combo box then has no
        // current entry and shows the placeholder.
        m_kind->setCurrentIndex(m_kind->findData(selected.Kind()));
        m_kind->setPlaceholderText(kMixed);
        for (const auto& [key, value] : selected.Properties()) {
            const int row = m_table->rowCount();
            m_table->insertRow(row);
            auto* keyItem = new QTableWidgetItem(ToQString(key));
            keyItem->setData(kKeyRole, ToQString(key));
            auto* valueItem = new QTableWidgetItem(ToQString(value.value));
            // The value cell carries the key too, so an edit or a removal finds its property from
            // either column.
            valueItem->setData(kKeyRole, ToQString(key));
            if (value.mixed)
                valueItem->setToolTip(kMixed);
            m_table->setItem(row, 0, keyItem);
            m_table->setItem(row, 1, valueItem);
        }
    }
    m_filling = false;
}

// The edit runs before this returns, on a selection read anew from the map; only Show is queued.
// It is queued even when the edit returns false, so the widgets go back to what the map holds. The
// canvas is repainted only after an edit that returns true, and only if it has a window.
void PropertiesPanel::Apply(const std::function<bool(SelectedSymbols&)>& edit)
{
    CNetworkEditor* canvas = m_activeCanvas();
    CNetworkEntityContainer* map = MapOf(canvas);
    if (!map)
        return;
    SelectedSymbols selected(*map);
    if (!selected.IsEmpty() && edit(selected) && canvas->GetSafeHwnd())
        canvas->RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Shown later, once the table has finished with the item it reported.
    QMetaObject::invokeMethod(this, [this] { Show(m_activeCanvas()); }, Qt::QueuedConnection);
}

void PropertiesPanel::OnTitleEdited()
{
    // editingFinished also comes when the focus leaves an untouched field. Without the isModified
    // test, passing through a mixed title, which shows blank, would give every selected symbol an
    // empty title.
    if (m_filling || !m_title->isModified())
        return;
    // Cleared at once because Enter and then leaving the field signal twice, and the second signal
    // may come before the queued Show has reset the field.
    m_title->setModified(false);
    const CString title = FromQString(m_title->text());
    Apply([&](SelectedSymbols& selected) { return selected.SetTitle(title); });
}

void PropertiesPanel::OnKindChosen(int index)
{
    const int picture = m_kind->itemData(index).toInt();
    Apply([&](SelectedSymbols& selected) { return selected.SetKind(picture); });
}

void PropertiesPanel::OnItemChanged(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    // The item's text is already the new one here, so the old key comes from the item's data.
    // Editing the key "a" to "b" calls RenameProperty("a", "b"); editing its value to "5" calls
    // SetProperty("a", "5").
    const CString key = FromQString(item->data(kKeyRole).toString());
    const CString text = FromQString(item->text());
    if (item->column() == 0) {
        // A key needs a name.
        if (text.empty()) {
            Show(m_activeCanvas());
            return;
        }
        Apply([&](SelectedSymbols& selected) { return selected.RenameProperty(key, text); });
    } else {
        Apply([&](SelectedSymbols& selected) { return selected.SetProperty(key, text); });
    }
}

void PropertiesPanel::OnAdd()
{
    // The new property starts with an empty value, and its row appears when the queued Show
    // refills the table.
    Apply([](SelectedSymbols& selected) { return selected.SetProperty(NewKey(selected), CString()); });
}

void PropertiesPanel::OnRemove()
{
    // Null when no cell is current, as in an empty table; there is then nothing to remove.
    const QTableWidgetItem* item = m_table->currentItem();
    if (!item)
        return;
    const CString key = FromQString(item->data(kKeyRole).toString());
    Apply([&](SelectedSymbols& selected) { return selected.RemoveProperty(key); });
}
