#pragma once
// The message boxes and the folder browser of the main flow, behind one seam
// so that tests answer them instead of a user.

#include <QString>

class QWidget;

namespace lingua::reviser::ui {

class IPatchPrompts {
public:
    virtual ~IPatchPrompts() = default;
    // String 130 with OK, owned by `owner`, captioned with the program name.
    virtual void ShowFormatError(QWidget* owner, const QString& caption) = 0;
    // String 129 with Yes and No, owned by `owner`; true for Yes.
    virtual bool AskAnotherFolder(QWidget* owner) = 0;
    // The folder browser without owner; empty when cancelled.
    virtual QString ChooseFolder() = 0;
};

// The real boxes and browser.
class QtPatchPrompts : public IPatchPrompts {
public:
    void ShowFormatError(QWidget* owner, const QString& caption) override;
    bool AskAnotherFolder(QWidget* owner) override;
    QString ChooseFolder() override;
};

} // namespace lingua::reviser::ui
