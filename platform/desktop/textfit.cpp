#include "platform/desktop/textfit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>

namespace cnc {

namespace {

// Narrowest and smallest a text is drawn: below these it is no longer read at a glance.
constexpr int textfitnarrowest = 70;  // percent of the font's width
constexpr int textfitsmallest = 9;    // pixels

// A caption as it is drawn: an access key's "&" is no character, "&&" is one "&".
QString textfitshown(const QString& caption, bool mnemonics) {
    if (!mnemonics) return caption;
    QString t;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        t += caption[i];
    }
    return t;
}

// The size a text needs in a font, its words wrapped at `wrap` pixels when that is above 0.
QSize textfitwrapped(const QFont& font, const QString& text, int wrap) {
    if (wrap <= 0) return textfitneeds(font, text);
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, wrap, 1 << 20), Qt::TextWordWrap, text);
    return r.size();
}

bool textfitinside(QSize needs, QSize room) {
    // A line's descent may reach a pixel past its box: nothing of it is lost.
    return needs.width() <= room.width() && needs.height() <= room.height() + 1;
}

// What a widget shows as its text and the room it gives it; false when it shows none to fit
// (a picture, an empty caption, a kind laid out by the toolkit itself).
bool textfitroom(const QWidget* w, QString& text, QSize& room, bool& wrap) {
    wrap = false;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull() || l->text().isEmpty()) return false;
        text = l->text();
        const int m = 2 * l->margin();
        room = l->contentsRect().size() - QSize(m, m);
        // What lies past its window's edge is not seen.
        // (A window not shown yet has no size of its own to go by.)
        if (const QWidget* p = l->parentWidget(); p && p->isVisible() && l->x() + room.width() > p->width())
            room.setWidth(std::max(0, p->width() - l->x() - m));
        wrap = l->wordWrap();
        return true;
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (!b->icon().isNull() || b->text().isEmpty()) return false;
        text = textfitshown(b->text(), true);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QStyle::SubElement part = QStyle::SE_PushButtonContents;
        int spare = 0;
        if (qobject_cast<const QCheckBox*>(b)) part = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(b)) part = QStyle::SE_RadioButtonContents;
        else spare = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 3;
        const QRect r = b->style()->subElementRect(part, &opt, b);
        room = QSize(r.width() - spare, b->height());
        return true;
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return false;
        text = textfitshown(g->title(), true);
        room = QSize(g->width() - 2 * g->style()->pixelMetric(QStyle::PM_LayoutLeftMargin), g->fontMetrics().height());
        return true;
    }
    return false;
}

// The room of a grid's heading and of its cells in one column.
int textfitheadingroom(const QTableWidget* q, int col) {
    return q->horizontalHeader()->sectionSize(col) - 2 * q->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, q->horizontalHeader());
}
int textfitcellroom(const QTableWidget* q, int col) {
    // The grid's line takes a pixel of the column, and the view shortens a text that would
    // touch the cell's margin.
    return q->columnWidth(col) - 2 * (q->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, q) + 1) - (q->showGrid() ? 1 : 0) - 1;
}

// The font a widget's text starts from: its own as first fitted, before any narrowing.
QFont textfitbase(QObject* o, const QFont& now) {
    const QVariant kept = o->property("textfitbase");
    if (kept.isValid()) return kept.value<QFont>();
    o->setProperty("textfitbase", now);
    return now;
}

}  // namespace

QString missingglyphs(const QFont& font, const QString& text) {
    // The metrics ask the font and the fonts the system falls back on for it.
    const QFontMetrics m(font);
    QString out;
    for (const char32_t c : text.toUcs4()) {
        // Line ends, tabs and format marks are not drawn as glyphs.
        const QChar::Category k = QChar::category(c);
        if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line || k == QChar::Separator_Paragraph) continue;
        if (!m.inFontUcs4(c) && !out.contains(QString::fromUcs4(&c, 1))) out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QSize textfitneeds(const QFont& font, const QString& text) {
    const QFontMetrics m(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int wide = 0;
    for (const QString& line : lines) wide = std::max(wide, m.horizontalAdvance(line));
    const int high = m.height() + (static_cast<int>(lines.size()) - 1) * m.lineSpacing();
    return QSize(wide, high);
}

QFont textfitfont(const QFont& base, const QString& text, QSize room, bool& fits, bool wrap) {
    fits = true;
    const int at = wrap ? room.width() : 0;
    if (text.isEmpty() || textfitinside(textfitwrapped(base, text, at), room)) return base;
    // The largest size that fits, as little narrowed as it may be.
    const int start = QFontInfo(base).pixelSize();
    for (int size = start; size >= std::min(start, textfitsmallest); --size) {
        QFont f = base;
        if (size != start) f.setPixelSize(size);
        for (int stretch = 90; stretch >= textfitnarrowest; stretch -= 10) {
            f.setStretch(stretch);
            if (textfitinside(textfitwrapped(f, text, at), room)) return f;
        }
    }
    fits = false;
    return base;
}

void fitwidgettext(QWidget* w) {
    // A label as high as two lines or more wraps its words, as the classic labels did.
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const bool wraps = l->height() >= 2 * QFontMetrics(textfitbase(l, l->font())).lineSpacing() && !l->text().contains(QLatin1Char('\n'));
        if (l->wordWrap() != wraps) l->setWordWrap(wraps);
    }
    QString text;
    QSize room;
    bool wrap = false;
    if (!textfitroom(w, text, room, wrap)) return;
    // A label shortened before is fitted from its whole text: in more room it shows whole again.
    auto* l = qobject_cast<QLabel*>(w);
    const QVariant full = l ? l->property("textfitfull") : QVariant();
    if (full.isValid()) text = full.toString();
    // Measured again only when the text or the room changed: a window follows its form often.
    const QString key = text + QChar(0x1F) + QString::number(room.width()) + "x" + QString::number(room.height()) + (wrap ? "w" : "");
    if (w->property("textfitkey").toString() == key) return;
    w->setProperty("textfitkey", key);
    const QFont base = textfitbase(w, w->font());
    bool fits = true;
    const QFont f = textfitfont(base, text, room, fits, wrap);
    if (w->font() != f) w->setFont(f);
    if (!l) return;
    if (fits) {
        if (full.isValid()) {
            l->setProperty("textfitfull", QVariant());
            l->setText(text);
        }
        return;
    }
    // A label's text (a folder's path) too long for any readable size shows its beginning and
    // its end with "..." between, the whole text in its tip: shortened in sight, never cut. A
    // room too small for a few letters shows the text as it is (and it is reported).
    if (wrap || text.contains(QLatin1Char('\n')) || room.width() < 4 * QFontMetrics(base).averageCharWidth()) return;
    const QString shown = QFontMetrics(base).elidedText(text, Qt::ElideMiddle, room.width());
    l->setProperty("textfitfull", text);
    if (l->toolTip().isEmpty() || l->property("textfittip").toBool()) {
        l->setToolTip(text);
        l->setProperty("textfittip", true);
    }
    l->setText(shown);
}

void fitgridtexts(QTableWidget* q, int row) {
    const QFont base = textfitbase(q, q->font());
    if (q->horizontalHeader()->isVisible() || !q->horizontalHeader()->isHidden()) {
        const QFont headbase = textfitbase(q->horizontalHeader(), q->horizontalHeader()->font());
        for (int col = 0; col < q->columnCount(); ++col) {
            QTableWidgetItem* h = q->horizontalHeaderItem(col);
            if (!h || h->text().isEmpty()) continue;
            bool fits = true;
            const QFont f = textfitfont(headbase, h->text(), QSize(textfitheadingroom(q, col), q->horizontalHeader()->height()), fits);
            if (h->font() != f) h->setFont(f);
        }
    }
    const int first = row < 0 ? 0 : row, last = row < 0 ? q->rowCount() - 1 : row;
    for (int r = first; r <= last && r < q->rowCount(); ++r)
        for (int col = 0; col < q->columnCount(); ++col) {
            QTableWidgetItem* item = q->item(r, col);
            if (!item || item->text().isEmpty()) continue;
            bool fits = true;
            const QFont f = textfitfont(base, item->text(), QSize(textfitcellroom(q, col), q->rowHeight(r)), fits);
            if (item->font() != f) item->setFont(f);
        }
}

QColor readableon(int rgb) {
    const double light = 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
    return light < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

std::vector<std::string> clippedtexts(const QWidget* top) {
    std::vector<std::string> out;
    auto report = [&out](const QWidget* w, const QString& what, const QString& text) {
        out.push_back((w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()).toStdString() + what.toStdString() +
                      ": " + text.toStdString());
    };
    // A text with characters no font draws shows boxes, whatever its room.
    auto glyphs = [&](const QWidget* w, const QString& what, const QFont& font, const QString& text) {
        const QString missing = missingglyphs(font, text);
        if (!missing.isEmpty()) report(w, what + " (no glyphs for " + missing + ")", text);
    };
    auto look = [&](const QWidget* w) {
        if (!w->isVisible()) return;
        QString text;
        QSize room;
        bool wrap = false;
        if (textfitroom(w, text, room, wrap)) {
            if (!textfitinside(textfitwrapped(w->font(), text, wrap ? room.width() : 0), room)) report(w, QString(), text);
            glyphs(w, QString(), w->font(), text);
            return;
        }
        if (const auto* t = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) glyphs(w, " tab " + QString::number(i + 1), t->font(), t->tabText(i));
            return;
        }
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            glyphs(w, QString(), e->font(), e->text());
            return;
        }
        if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) glyphs(w, " item " + QString::number(i + 1), c->font(), c->itemText(i));
            return;
        }
        if (const auto* l = qobject_cast<const QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i) glyphs(w, " item " + QString::number(i + 1), l->item(i)->font(), l->item(i)->text());
            return;
        }
        const auto* q = qobject_cast<const QTableWidget*>(w);
        if (!q) return;
        const int shown = q->viewport()->width();
        for (int col = 0; col < q->columnCount(); ++col) {
            // A column scrolled out of the grid's sight is not shown, so not cut.
            if (q->isColumnHidden(col) || q->columnViewportPosition(col) >= shown) continue;
            const QTableWidgetItem* h = q->horizontalHeaderItem(col);
            if (q->horizontalHeader()->isVisible() && h && !h->text().isEmpty()) {
                const QFont f = h->data(Qt::FontRole).isValid() ? h->font() : q->horizontalHeader()->font();
                if (textfitneeds(f, h->text()).width() > textfitheadingroom(q, col)) report(w, " heading", h->text());
                glyphs(w, " heading", f, h->text());
            }
            for (int r = 0; r < q->rowCount(); ++r) {
                const QTableWidgetItem* item = q->item(r, col);
                if (!item || item->text().isEmpty() || q->isRowHidden(r)) continue;
                const QFont f = item->data(Qt::FontRole).isValid() ? item->font() : q->font();
                if (!textfitinside(textfitneeds(f, item->text()), QSize(textfitcellroom(q, col), q->rowHeight(r))))
                    report(w, " row " + QString::number(r + 1), item->text());
                glyphs(w, " row " + QString::number(r + 1), f, item->text());
            }
        }
    };
    std::vector<const QWidget*> roots;
    if (top) roots.push_back(top);
    else
        for (const QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) roots.push_back(t);
    for (const QWidget* r : roots) {
        look(r);
        for (const QWidget* w : r->findChildren<QWidget*>()) look(w);
    }
    return out;
}

}  // namespace cnc
