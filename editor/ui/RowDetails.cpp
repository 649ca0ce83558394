/*
 * Builds a read-only text pane that shows, for a view's current row, each chosen column's header
 * and text on alternating lines. The pane is refreshed when the current row changes and on model
 * reset, data change, layout change and row removal. It stays empty until the first of these
 * signals fires.
 */
#include "editor/ui/RowDetails.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

#include <utility>

namespace lingua::editor::ui {

namespace {

void ShowRow(QPlainTextEdit* details, const QAbstractItemView* view, const std::vector<int>& columns)
{
    // Using current.parent() means rows below a parent, as in a tree, are read too.
    const QModelIndex current = view->currentIndex();
    const QAbstractItemModel* model = view->model();
    QStringList lines;
    if (current.isValid() && model) {
        for (int column : columns) {
            const QString text = model->index(current.row(), column, current.parent()).data().toString();
            // Empty cells are left out together with their header. For example, columns {1, 3},
            // with column 3 empty, give "English:\nOpen". With no current row or no model, the
            // pane is cleared.
            if (text.isEmpty())
                continue;
            lines << model->headerData(column, Qt::Horizontal).toString() + QLatin1Char(':');
            lines << text;
        }
    }
    details->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace

QWidget* MakeRowDetails(QAbstractItemView* view, std::vector<int> columns, const QString& name, QWidget* parent)
{
    auto* details = new QPlainTextEdit(parent);
    details->setObjectName(QStringLiteral("rowDetails"));
    details->setAccessibleName(name);
    details->setReadOnly(true);
    details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    details->setTabChangesFocus(true);
    // every paragraph reads in its own direction
    QTextOption option = details->document()->defaultTextOption();
    option.setTextDirection(Qt::LayoutDirectionAuto);
    details->document()->setDefaultTextOption(option);
    // The pane is five text lines tall plus both frames and 8 px. For example, a line spacing of
    // 16 and a frame of 1 give 16×5+2+8 = 90.
    details->setFixedHeight(details->fontMetrics().lineSpacing() * 5 + 2 * details->frameWidth() + 8);
    // The lambda owns the moved column list. Each connection uses the pane as its context, so the
    // connections end when the pane is destroyed.
    const auto show = [details, view, columns = std::move(columns)] { ShowRow(details, view, columns); };
    // Only the selection model and model the view has now are connected; a model set on the view
    // later is not followed.
    if (view->selectionModel())
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, details, show);
    if (view->model()) {
        QObject::connect(view->model(), &QAbstractItemModel::modelReset, details, show);
        QObject::connect(view->model(), &QAbstractItemModel::dataChanged, details, show);
        QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, details, show);
        QObject::connect(view->model(), &QAbstractItemModel::rowsRemoved, details, show);
    }
    return details;
}

} // namespace lingua::editor::ui
