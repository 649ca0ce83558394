#pragma once
// What goes out to a translator: which languages (one file each), all
// strings or those of the current filter and version list, and for XLIFF
// which version.

#include <QDialog>

#include <string>
#include <vector>

#include "editor/exchange/ExchangeFormats.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
class QComboBox;
class QListWidget;
class QRadioButton;

namespace lingua::editor::ui {

class ExchangeExportDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_LANGUAGES = 1201;
    static constexpr int IDC_ALL_STRINGS = 1202;
    static constexpr int IDC_CURRENT_FILTER = 1203;
    static constexpr int IDC_XLIFF_VERSION = 1204;
    static constexpr int IDC_OK = 1205;
    static constexpr int IDC_CANCEL = 1206;

    // The current language is checked; `xliff` offers the version choice.
    ExchangeExportDlg(const catalogue::AppContext& context, bool xliff, QWidget* parent = nullptr);

    // The checked languages' codes (UTF-8), in list order.
    std::vector<std::string> Codes() const;
    bool CurrentFilterOnly() const;
    // PO, or the XLIFF version chosen.
    exchange::ExchangeFormat Format() const;

private:
    bool m_xliff;
    QListWidget* m_languages;
    QRadioButton* m_all;
    QRadioButton* m_filter;
    QComboBox* m_version = nullptr;
};

} // namespace lingua::editor::ui
