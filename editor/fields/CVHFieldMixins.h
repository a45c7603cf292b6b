#pragma once
// The event servers of fields, one mixin per family of events. A field inherits the mixins of
// the events it publishes; editors subscribe on the server.

#include "foundation/CEventServer.h"

class CVHFieldClickedMixin {
public:
    // Code 1 (clicked) and code 4 (double click).
    CEventServer& GetClickedServer() { return m_ClickedServer; }

protected:
    CEventServer m_ClickedServer;
};

class CVHFieldChangedMixin {
public:
    // Code 3 (value changed) and code 10 (text changed).
    CEventServer& GetChangedServer() { return m_ChangedServer; }

protected:
    CEventServer m_ChangedServer;
};

class CVHFieldSelChangedMixin {
public:
    // Code 2 (selection changed).
    CEventServer& GetSelChangedServer() { return m_SelChangedServer; }

protected:
    CEventServer m_SelChangedServer;
};

class CVHFieldCheckedMixin {
public:
    // Code 5 (item check changed).
    CEventServer& GetCheckedServer() { return m_CheckedServer; }

protected:
    CEventServer m_CheckedServer;
};

class CVHFieldDragAndDropMixin {
public:
    // Code 11 (files dropped), with the files as payload.
    CEventServer& GetDragAndDropServer() { return m_DragAndDropServer; }

protected:
    CEventServer m_DragAndDropServer;
};
