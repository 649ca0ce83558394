/*
 * Fits a list's columns to its viewport width and refits them whenever the viewport is resized or
 * the model changes. ShareColumns installs a ResultCellDelegate only when the view has no delegate
 * of its own, then attaches a ColumnSharer owned by the view. The sharer collects each shown
 * column's content width and shape into ColumnNeed entries, passes them with the viewport width to
 * ShareWidth, and applies the widths it gets back. Model signals are coalesced through a
 * zero-delay timer, while viewport resizes refit at once.
 */
#include "editor/ui/SharedColumns.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "editor/ui/ColumnWidths.h"
#include "editor/ui/ResultCellDelegate.h"

namespace lingua::editor::ui {

namespace {

// The content width is the largest of the header text hint, the widest cell hint and the shape's
// preferred width; a column with no shape uses the ColumnShape defaults.
int ContentWidth(const QAbstractItemView* view, const QHeaderView* header, const std::vector<ColumnShape>& shapes,
                 int column)
{
    const ColumnShape shape = column < static_cast<int>(shapes.size()) ? shapes[column] : ColumnShape{};
    return std::max({header->sectionSizeHint(column), view->sizeHintForColumn(column), shape.preferred});
}

class ColumnSharer : public QObject {
public:
    // Because the sharer is a child of the view, it is destroyed with the view and needs no other
    // owner.
    ColumnSharer(QAbstractItemView* view, QHeaderView* header, std::vector<ColumnShape> shapes)
        : QObject(view), m_view(view), m_header(header), m_shapes(std::move(shapes))
    {
        // Stretching, user-only resizing and a horizontal scroll bar would all fight the computed
        // widths, which together always fill the viewport exactly.
        m_header->setStretchLastSection(false);
        m_header->setSectionResizeMode(QHeaderView::Interactive);
        m_header->setTextElideMode(Qt::ElideRight);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->viewport()->installEventFilter(this);
        Watch(m_view->model());
        Share();
    }

    // Returning false lets the viewport handle its resize as usual; the filter only observes it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view->viewport() && event->type() == QEvent::Resize)
            Share();
        return false;
    }

private:
    // Only the model set at construction is watched; with no model the sharer still reacts to
    // viewport resizes.
    void Watch(QAbstractItemModel* model)
    {
        if (!model)
            return;
        const auto later = [this] { ShareLater(); };
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
    }

    // Many rows arrive one by one: the widths follow once they are in.
    void ShareLater()
    {
        // Only one refit is pending at a time: a thousand rowsInserted signals in one pass trigger
        // a single Share once control returns to the event loop.
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            Share();
        });
    }

    void Share()
    {
        const QAbstractItemModel* model = m_view->model();
        if (!model)
            return;
        const int count = model->columnCount();
        std::vector<ColumnNeed> needs;
        std::vector<int> shown;
        for (int column = 0; column < count; ++column) {
            // Hidden columns get neither a width nor a need entry, so the visible columns share
            // the whole viewport.
            if (m_header->isSectionHidden(column))
                continue;
            const ColumnShape shape = column < static_cast<int>(m_shapes.size()) ? m_shapes[column] : ColumnShape{};
            ColumnNeed need;
            need.content = ContentWidth(m_view, m_header, m_shapes, column);
            need.minimum = shape.minimum;
            need.weight = shape.weight;
            needs.push_back(need);
            shown.push_back(column);
            // a header cut short says itself whole
            const QVariant title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole);
            // Setting the tooltip can emit headerDataChanged, which is watched; comparing first
            // means the next pass finds nothing to set and the refits stop.
            if (model->headerData(column, Qt::Horizontal, Qt::ToolTipRole) != title)
                m_view->model()->setHeaderData(column, Qt::Horizontal, title, Qt::ToolTipRole);
        }
        const std::vector<int> widths = ShareWidth(needs, m_view->viewport()->width());
        // `needs` and `shown` are filled together, so widths[i] belongs to column shown[i].
        // Resizing only when the size differs avoids redundant section resizes.
        for (size_t i = 0; i < shown.size(); ++i) {
            if (m_header->sectionSize(shown[i]) != widths[i])
                m_header->resizeSection(shown[i], widths[i]);
        }
    }

    QAbstractItemView* m_view;
    QHeaderView* m_header;
    std::vector<ColumnShape> m_shapes;
    bool m_pending = false;
};

} // namespace

void ShareColumns(QAbstractItemView* view, QHeaderView* header, std::vector<ColumnShape> shapes)
{
    if (!view || !header)
        return;
    // The delegate is replaced when there is none, when it is not a QStyledItemDelegate, or when
    // it is exactly a plain QStyledItemDelegate; any subclass of QStyledItemDelegate is kept.
    if (view->itemDelegate() == nullptr || qobject_cast<QStyledItemDelegate*>(view->itemDelegate()) == nullptr ||
        view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new ResultCellDelegate(view));
    new ColumnSharer(view, header, std::move(shapes));
}

int ContentsWidth(const QAbstractItemView* view, const QHeaderView* header, const std::vector<ColumnShape>& shapes)
{
    // The width includes both frame sides and a vertical scroll bar, e.g. frame 1 and a 17-pixel
    // bar with columns of 60 and 200 gives 2 + 17 + 260 = 279.
    int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    for (int column = 0; view->model() && column < view->model()->columnCount(); ++column) {
        if (!header->isSectionHidden(column))
            width += ContentWidth(view, header, shapes, column);
    }
    return width;
}

std::vector<ColumnShape> TextColumnShapes(int count, std::vector<int> textColumns)
{
    // A negative count yields no shapes, and indexes outside 0..count-1 in `textColumns` are
    // ignored.
    std::vector<ColumnShape> shapes(static_cast<size_t>(std::max(0, count)));
    for (int column : textColumns) {
        if (column >= 0 && column < count) {
            shapes[static_cast<size_t>(column)].weight = 1;
            shapes[static_cast<size_t>(column)].minimum = 80;
        }
    }
    return shapes;
}

} // namespace lingua::editor::ui
