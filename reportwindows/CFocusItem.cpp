/*
 * Keeps the items in a circular doubly linked list in which a lone item points to itself, so
 * linking and walking need no null checks. Walk ends when it comes back to its start.
 */
#include "reportwindows/CFocusItem.h"

CFocusItem::CFocusItem() : m_previous(this), m_next(this) {}

CFocusItem::~CFocusItem() { Unlink(); }

void CFocusItem::Unlink() {
    m_previous->m_next = m_next;
    m_next->m_previous = m_previous;
    m_previous = m_next = this;
}

void CFocusItem::LinkAfter(CFocusItem& other) {
    if (&other == this) return;
    // Unlinking comes first: if this item already follows `other`, other.m_next would otherwise
    // still be this item.
    Unlink();
    m_previous = &other;
    m_next = other.m_next;
    other.m_next->m_previous = this;
    other.m_next = this;
}

void CFocusItem::TakeFocus() {
    if (!CanFocus()) return;
    for (CFocusItem* m = m_next; m != this; m = m->m_next)
        if (m->m_selected) m->ClearFocusMark();
    m_selected = true;
}

void CFocusItem::Walk(bool forward) {
    for (CFocusItem* m = forward ? m_next : m_previous; m != this; m = forward ? m->m_next : m->m_previous) {
        if (m->CanFocus()) {
            m->TakeFocus();
            return;
        }
    }
    if (!CanFocus()) {
        ClearFocusMark();
        return;
    }
    if (!m_selected) TakeFocus();
}

void CFocusItem::FocusNext() { Walk(true); }

void CFocusItem::FocusPrevious() { Walk(false); }
