#pragma once
// What a road test may do: find a control by the text it shows in the window on top, check that
// the user can see and use it, and work it with the mouse or keys. Nothing here reads a document
// or calls an editor: a road test expects what a user would read off the screen.

#include "platform/ui/Messages.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace road {

// A label or button text as read: "&x" marks a mnemonic, "&&" is an ampersand, and a text
// broken over lines reads as one.
inline std::u16string Shown(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        const char16_t c = text[i] == u'\n' || text[i] == u'\r' ? u' ' : text[i];
        if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

inline std::string Utf8(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Whether the user sees the window: it and every window up to its top-level one are shown.
inline bool OnScreen(ui::HWND hwnd) {
    for (ui::Window* w = ui::FromHandle(hwnd); w; w = w->GetParent())
        if (!w->IsWindowVisible()) return false;
    return hwnd != 0;
}

inline void Descendants(ui::HWND hwnd, std::vector<ui::HWND>& out) {
    ui::Window* w = ui::FromHandle(hwnd);
    if (!w) return;
    for (ui::HWND child : w->GetChildren()) {
        out.push_back(child);
        Descendants(child, out);
    }
}

// Every text the user sees in a window, one a line (for a failure's message).
inline std::string ShownTexts(ui::HWND top) {
    std::vector<ui::HWND> all;
    Descendants(top, all);
    std::string out;
    for (ui::HWND h : all)
        if (OnScreen(h))
            if (const std::u16string text = Shown(ui::FromHandle(h)->GetWindowText()); !text.empty()) out += Utf8(text) + "\n";
    return out;
}

// The control of the window on top that shows `text` (mnemonics aside); 0 when none is shown.
inline ui::HWND FindShown(ui::HWND top, std::u16string_view text) {
    std::vector<ui::HWND> all;
    Descendants(top, all);
    for (ui::HWND h : all)
        if (OnScreen(h) && Shown(ui::FromHandle(h)->GetWindowText()) == text) return h;
    return 0;
}

// The field beside the label `label`: the nearest control to its right on the same line; 0 when
// there is none.
inline ui::HWND ControlBeside(ui::HWND top, std::u16string_view label) {
    const ui::HWND l = FindShown(top, label);
    EXPECT_NE(l, 0u) << "no label \"" << Utf8(label) << "\" shown in:\n" << ShownTexts(top);
    if (!l) return 0;
    const ui::Rect at = ui::FromHandle(l)->GetWindowRect();
    std::vector<ui::HWND> all;
    Descendants(top, all);
    ui::HWND best = 0;
    int bestLeft = 0;
    for (ui::HWND h : all) {
        if (h == l || !OnScreen(h) || ui::GetWindowKind(h) == ui::WindowKind::GroupBox) continue;
        const ui::Rect r = ui::FromHandle(h)->GetWindowRect();
        const int middle = (r.top + r.bottom) / 2;
        if (r.left < at.right || middle < at.top - 4 || middle > at.bottom + 4) continue;
        if (!best || r.left < bestLeft) {
            best = h;
            bestLeft = r.left;
        }
    }
    return best;
}

// The text the user reads in the field beside the label `label`; empty when there is none.
inline std::u16string FieldBeside(ui::HWND top, std::u16string_view label) {
    const ui::HWND field = ControlBeside(top, label);
    return field ? ui::FromHandle(field)->GetWindowText() : std::u16string();
}

// Finds the control by its text, checks that it is shown and enabled, and clicks it.
inline bool Press(ui::HWND top, std::u16string_view text) {
    const ui::HWND h = FindShown(top, text);
    EXPECT_NE(h, 0u) << "no \"" << Utf8(text) << "\" shown in:\n" << ShownTexts(top);
    if (!h) return false;
    EXPECT_TRUE(ui::FromHandle(h)->IsWindowEnabled()) << Utf8(text);
    if (!ui::FromHandle(h)->IsWindowEnabled()) return false;
    ui::test::Click(h);
    ui::test::ProcessPending();
    return true;
}

// The items of a list or combo box as shown.
inline std::vector<std::u16string> Items(ui::HWND control) {
    const bool combo = ui::GetWindowKind(control) == ui::WindowKind::ComboBox;
    const auto count = static_cast<int>(ui::SendMessage(control, combo ? ui::CB_GETCOUNT : ui::LB_GETCOUNT));
    std::vector<std::u16string> items;
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<std::size_t>(
            ui::SendMessage(control, combo ? ui::CB_GETLBTEXTLEN : ui::LB_GETTEXTLEN, static_cast<ui::WParam>(i)));
        std::u16string text(length + 1, u'\0');
        ui::SendMessage(control, combo ? ui::CB_GETLBTEXT : ui::LB_GETTEXT, static_cast<ui::WParam>(i),
                        reinterpret_cast<ui::LParam>(text.data()));
        text.resize(length);
        items.push_back(text);
    }
    return items;
}

// The shown list or combo box (of `kind`) with an item that reads `item`, and the item's index.
inline ui::HWND FindItem(ui::HWND top, ui::WindowKind kind, std::u16string_view item, int& index) {
    std::vector<ui::HWND> all;
    Descendants(top, all);
    for (ui::HWND h : all) {
        if (ui::GetWindowKind(h) != kind || !OnScreen(h)) continue;
        const std::vector<std::u16string> items = Items(h);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item || Shown(items[i]) == item) {
                index = static_cast<int>(i);
                return h;
            }
    }
    return 0;
}

inline std::string AllItems(ui::HWND top, ui::WindowKind kind) {
    std::vector<ui::HWND> all;
    Descendants(top, all);
    std::string out;
    for (ui::HWND h : all)
        if (ui::GetWindowKind(h) == kind && OnScreen(h)) {
            out += "[";
            for (const auto& item : Items(h)) out += " \"" + Utf8(item) + "\"";
            out += " ]\n";
        }
    return out;
}

// Chooses the entry of a shown combo box as the user does: opens its list and picks the entry.
inline bool ChooseEntry(ui::HWND top, std::u16string_view entry) {
    int index = -1;
    const ui::HWND combo = FindItem(top, ui::WindowKind::ComboBox, entry, index);
    EXPECT_NE(combo, 0u) << "no combo box offers \"" << Utf8(entry) << "\":\n" << AllItems(top, ui::WindowKind::ComboBox);
    if (!combo) return false;
    EXPECT_TRUE(ui::FromHandle(combo)->IsWindowEnabled()) << Utf8(entry);
    ui::test::OpenDropDown(combo);
    ui::test::SelectItem(combo, index);
    ui::test::ProcessPending();
    return true;
}

// Selects the item of a shown list box as the user does (a click on it).
inline bool SelectListItem(ui::HWND top, std::u16string_view item) {
    int index = -1;
    const ui::HWND list = FindItem(top, ui::WindowKind::ListBox, item, index);
    EXPECT_NE(list, 0u) << "no list shows \"" << Utf8(item) << "\":\n" << AllItems(top, ui::WindowKind::ListBox);
    if (!list) return false;
    ui::test::SelectItem(list, index);
    ui::test::ProcessPending();
    return true;
}

// Ticks (or unticks) the item of a shown check list as the user does; nothing when it already is.
inline bool Tick(ui::HWND top, std::u16string_view item, bool ticked = true) {
    int index = -1;
    const ui::HWND list = FindItem(top, ui::WindowKind::ListBox, item, index);
    EXPECT_NE(list, 0u) << "no list shows \"" << Utf8(item) << "\":\n" << AllItems(top, ui::WindowKind::ListBox);
    if (!list) return false;
    EXPECT_TRUE(ui::FromHandle(list)->IsWindowEnabled()) << Utf8(item);
    const bool now = ui::SendMessage(list, ui::LBX_GETCHECK, static_cast<ui::WParam>(index)) == 1;
    if (now != ticked) ui::test::ToggleCheck(list, index);
    ui::test::ProcessPending();
    return true;
}

// Clicks the tab that reads `text` on a shown tab strip of the window on top.
inline bool ClickTab(ui::HWND top, std::u16string_view text) {
    std::vector<ui::HWND> all;
    Descendants(top, all);
    std::string seen;
    for (ui::HWND h : all) {
        if (ui::GetWindowKind(h) != ui::WindowKind::TabControl || !OnScreen(h)) continue;
        auto* tabs = static_cast<ui::TabControl*>(ui::FromHandle(h));
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            std::u16string label;
            tabs->GetItem(i, &label, nullptr);
            seen += " \"" + Utf8(Shown(label)) + "\"";
            if (Shown(label) != text) continue;
            ui::Rect r;
            EXPECT_TRUE(tabs->GetItemRect(i, r));
            ui::test::MouseClick(h, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            ui::test::ProcessPending();
            return true;
        }
    }
    ADD_FAILURE() << "no tab \"" << Utf8(text) << "\"; tabs:" << seen;
    return false;
}

// Chooses the menu item as the user does: found by its texts, opened through its popups, shown
// enabled.
inline bool ChooseMenu(ui::Window& frame, const std::vector<std::u16string>& path) {
    const unsigned command = ui::test::FindMenuCommand(frame, path);
    std::string where;
    for (const auto& p : path) where += (where.empty() ? "" : " > ") + Utf8(p);
    EXPECT_NE(command, 0u) << "no menu item " << where;
    if (!command) return false;
    const bool chosen = ui::test::ChooseMenuItem(frame, command);
    EXPECT_TRUE(chosen) << where << " was not shown enabled";
    ui::test::ProcessPending();
    return chosen;
}

} // namespace road
