#pragma once
// The life of one edit, (language code, English text) → new text, told in
// one place:
//
//   typed ──Ctrl+Enter / OK──► pending ──Save, export, Report──► delivery started
//   (pane draft,               (journaled,                        │         │
//    this session only)         in the record)  ◄── failed, busy, ┘         └── arrived ──► delivered
//                                               cancelled, killed
//
// Typed text lives in the session's drafts; pending edits in the journal
// and the catalogue's record; a delivery is marked in the journal only once
// it demonstrably arrived.

namespace lingua::editor::session {

enum class EditState {
    None,            // nothing typed or pending: the string's own text
    Typed,           // a draft of the editor pane
    Pending,         // journaled and in the record
    DeliveryStarted, // on its way out
    Delivered,       // the output reported it arrived
};

} // namespace lingua::editor::session
