#pragma once
// A window's ear on the session's one path for edits: told after every
// batch, for as long as the adapter lives.

#include <functional>
#include <utility>

#include "editor/session/EditSession.h"

namespace lingua::editor::ui {

class EditObserverAdapter : public session::IEditObserver {
public:
    using Handler = std::function<void(const session::EditOutcome&)>;
    EditObserverAdapter(session::EditSession& session, Handler handler)
        : m_session(session), m_handler(std::move(handler))
    {
        m_session.AddObserver(this);
    }
    ~EditObserverAdapter() override { m_session.RemoveObserver(this); }
    EditObserverAdapter(const EditObserverAdapter&) = delete;
    EditObserverAdapter& operator=(const EditObserverAdapter&) = delete;

    void EditsApplied(const session::EditOutcome& outcome) override { m_handler(outcome); }

private:
    session::EditSession& m_session;
    Handler m_handler;
};

} // namespace lingua::editor::ui
