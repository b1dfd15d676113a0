#include "platform/desktop/desktop.h"
#include "platform/controlevents.h"
#include "platform/desktop/desktopprint.h"
#include "platform/desktop/mainbar.h"
#include "platform/desktop/textfit.h"
#include "platform/idle.h"
#include "platform/desktop/display.h"
#include "platform/palette.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTableWidget>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <memory>

namespace cnc {

namespace {

constexpr double twipsperpixel = 15;

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

// Key codes of the classic key table: function keys, arrows, keypad, letters as capitals.
int keycode(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    if (keypad) {
        switch (k) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Slash: return 111;
            case Qt::Key_Clear: return 12;  // keypad 5 without Num Lock
            default: break;
        }
    }
    switch (k) {
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Home: return 36;
        case Qt::Key_End: return 35;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Space: return 32;
        case Qt::Key_Clear: return 12;
        default: break;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    return 0;  // unmapped: no event
}

int buttoncode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

int buttonmask(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftmask(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// ---------------------------------------------------------------- controls shown from a form

// A list the program shows chooses a line only when the user picks one: taking the focus
// with no line current leaves it so (the view would otherwise make the first line current and
// hand it on as chosen). A folder list names its folder below its lines.
class ChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;
    void showfolder(const QString& path) {
        if (!folder_) {
            folder_ = new QLabel(this);
            folder_->setObjectName(objectName() + ".folder");
            QFont f = folder_->font();
            f.setBold(true);
            folder_->setFont(f);
            folder_->setIndent(4);
        }
        path_ = path;
        folder_->setToolTip(path);
        place();
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (currentRow() >= 0) {
            QListWidget::focusInEvent(event);
            return;
        }
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    void resizeEvent(QResizeEvent* event) override {
        QListWidget::resizeEvent(event);
        if (folder_) place();
    }

private:
    // The folder's line along the list's foot, so its lines stay where they always were; a
    // path too long for it keeps its end, the folder's own name.
    void place() {
        const int frame = frameWidth(), high = folder_->fontMetrics().height() + 4;
        setViewportMargins(0, 0, 0, high);
        folder_->setGeometry(frame, height() - frame - high, std::max(1, width() - 2 * frame), high);
        const QString shown = folder_->fontMetrics().elidedText(path_, Qt::ElideLeft, std::max(1, folder_->contentsRect().width() - 8));
        if (folder_->text() != shown) folder_->setText(shown);
        folder_->show();
    }
    QLabel* folder_ = nullptr;
    QString path_;
};

// The classic dialog fonts by the family this system has.
std::string fontfamily(const std::string& name) {
    static const std::map<std::string, std::string> families = {
        {"MS Sans Serif", "DejaVu Sans"},     {"Microsoft Sans Serif", "DejaVu Sans"}, {"Arial", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},            {"Verdana", "DejaVu Sans"},              {"Courier New", "DejaVu Sans Mono"},
        {"Courier", "DejaVu Sans Mono"},      {"Times New Roman", "DejaVu Serif"},
    };
    const auto f = families.find(name);
    return f == families.end() ? name : f->second;
}

// A caption as a label shows it: the classic line end becomes one line break.
QString captiontext(const std::string& caption) {
    QString t = qs(caption);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// A button's caption as the toolkit takes it: an "&" before a letter marks the access key, an
// "&" before a blank or at the end is the character itself ("Pierce & Stop").
QString buttontext(const QString& caption) {
    QString t;
    for (int i = 0; i < caption.size(); ++i) {
        t += caption[i];
        if (caption[i] != QLatin1Char('&')) continue;
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) t += caption[++i];
        else if (i + 1 >= caption.size() || caption[i + 1].isSpace()) t += QLatin1Char('&');
    }
    return t;
}

// Name, tool tip and font of a control's widget: named as the form names it (an array member
// with its index), so it can be found.
void describe(Control* c, QWidget* w) {
    w->setObjectName(c->index >= 0 ? qs(c->name) + "(" + QString::number(c->index) + ")" : qs(c->name));
    if (!c->tooltip.empty()) w->setToolTip(qs(c->tooltip));
    if (!c->fontname.empty() || c->fontsize > 0 || c->underline) {
        QFont f = w->font();
        if (!c->fontname.empty()) f.setFamily(qs(fontfamily(c->fontname)));
        if (c->fontsize > 0) f.setPointSizeF(c->fontsize);
        f.setUnderline(c->underline);
        w->setFont(f);
    }
}

Qt::Alignment alignmentof(const Control* c) {
    return c->alignment == AlignCentre ? Qt::AlignCenter : (c->alignment == AlignRight ? Qt::AlignRight : Qt::AlignLeft);
}

// Widgets of the kinds that only show their control: a frame, a progress bar, a picture and
// a label (any kind without a widget of its own).
QWidget* makeshown(Control* c, QWidget* parent) {
    switch (c->kind) {
        case ControlKind::Frame: return new QGroupBox(parent);
        case ControlKind::Progress: return new QProgressBar(parent);
        default: {
            auto* q = new QLabel(parent);
            q->setAlignment(alignmentof(c));
            return q;
        }
    }
}

// Palette colours of a label: a palette number 0-15 colours it, -1 leaves the style's.
// A label that sets no text colour of its own is written in black or white, whichever reads
// on the colour behind it (its own, or the window's it shows through): the style's black
// would vanish on a dark ground.
void colourlabel(const LabelControl* l, QWidget* w) {
    const bool ground = l->backcolour >= 0 && l->backcolour < 16;
    const bool back = ground && !l->transparent;
    const bool fore = l->forecolour >= 0 && l->forecolour < 16;
    if (!ground && !fore && !w->autoFillBackground()) return;
    QPalette p = w->palette();
    if (back) p.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(palettergb[l->backcolour])));
    if (fore) p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(palettergb[l->forecolour])));
    else if (ground) p.setColor(QPalette::WindowText, readableon(palettergb[l->backcolour]));
    w->setAutoFillBackground(back);
    if (w->palette() != p) w->setPalette(p);
}

// The picture of a picture box or picture button, made again only when it is another one.
// True when the widget shows a picture.
bool copypicture(const LabelControl* l, QWidget* w) {
    const auto key = static_cast<qulonglong>(reinterpret_cast<quintptr>(l->picture));
    if (w->property("pixelmap").toULongLong() != key) {
        w->setProperty("pixelmap", key);
        if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setIcon(l->picture ? QIcon(QPixmap(l->picture)) : QIcon());
        else if (auto* q = dynamic_cast<QLabel*>(w)) q->setPixmap(l->picture ? QPixmap(l->picture) : QPixmap());
    }
    return l->picture != nullptr;
}

// A cell's colour as the view paints it: a palette number, or a classic colour value
// (0x00BBGGRR) above the palette; -1 the view's own.
QBrush cellbrush(int colour) {
    if (colour < 0 || colour > 0xFFFFFF) return QBrush();
    if (colour < 16) return QBrush(QColor::fromRgb(static_cast<QRgb>(palettergb[colour])));
    return QBrush(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

// One control's state to its widget, the widget's signals blocked; only what changed is set,
// so that following the model after every event costs little.
void copycontrol(Control* c, QWidget* w) {
    const QSignalBlocker block(w);
    if (w->isEnabled() != c->enabled) w->setEnabled(c->enabled);
    if (auto* l = dynamic_cast<LabelControl*>(c)) {
        const QString text = captiontext(l->caption);
        const bool picture = copypicture(l, w);
        if (auto* q = dynamic_cast<QLabel*>(w)) {
            // A label shows its access key's "&" as no character ("&&" as one "&"), as the
            // buttons do.
            QString shown;
            for (int i = 0; i < text.size(); ++i) {
                if (text[i] == QLatin1Char('&') && i + 1 < text.size() && !text[i + 1].isSpace()) ++i;
                shown += text[i];
            }
            // A label's text would take the place of its picture. One shortened to fit is
            // compared by its whole text.
            const QVariant full = q->property("textfitfull");
            if (!picture && (full.isValid() ? full.toString() : q->text()) != shown) {
                q->setProperty("textfitfull", QVariant());
                if (q->property("textfittip").toBool()) {
                    q->setProperty("textfittip", false);
                    q->setToolTip(qs(l->tooltip));
                }
                q->setText(shown);
            }
            colourlabel(l, q);
        } else if (auto* b = dynamic_cast<QAbstractButton*>(w)) {
            if (b->text() != buttontext(text)) b->setText(buttontext(text));
        } else if (auto* g = dynamic_cast<QGroupBox*>(w)) {
            if (g->title() != text) g->setTitle(text);
        }
    } else if (auto* t = dynamic_cast<TextControl*>(c)) {
        if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) {
            std::string lines = t->text;
            lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
            if (m->toPlainText() != qs(lines)) m->setPlainText(qs(lines));
        } else if (auto* cb = dynamic_cast<QComboBox*>(w)) {
            // The texts to pick follow the form (a dialog opened again offers its new ones).
            bool same = cb->count() == static_cast<int>(t->choices.size());
            for (int i = 0; same && i < cb->count(); ++i) same = cb->itemText(i) == qs(t->choices[static_cast<std::size_t>(i)]);
            if (!same) {
                cb->clear();
                for (const auto& choice : t->choices) cb->addItem(qs(choice));
                cb->setCurrentIndex(-1);
            }
            if (cb->currentText() != qs(t->text)) cb->setEditText(qs(t->text));
        } else {
            auto* q = static_cast<QLineEdit*>(w);
            if (q->text() != qs(t->text)) q->setText(qs(t->text));
        }
    } else if (auto* k = dynamic_cast<CheckControl*>(c)) {
        auto* q = static_cast<QAbstractButton*>(w);
        if (q->text() != buttontext(qs(k->caption))) q->setText(buttontext(qs(k->caption)));
        if (q->isChecked() != (k->value != 0)) q->setChecked(k->value != 0);
    } else if (auto* li = dynamic_cast<ListControl*>(c)) {
        // A list is made again only when its items changed: a window that stays up follows
        // its form between the clicks of a double click.
        if (auto* q = dynamic_cast<QListWidget*>(w)) {
            if (const ControlEvents* e = findcontrolevents(*li); e && !e->folder.empty())
                if (auto* folders = dynamic_cast<ChoiceList*>(q)) folders->showfolder(qs(e->folder));
            bool same = q->count() == static_cast<int>(li->items.size());
            for (int i = 0; same && i < q->count(); ++i) same = q->item(i)->text() == qs(li->items[static_cast<std::size_t>(i)]);
            if (!same) {
                q->clear();
                for (const auto& item : li->items) q->addItem(qs(item));
            }
            if (li->multiselect) {
                if (q->currentRow() != li->listindex) q->setCurrentRow(li->listindex, QItemSelectionModel::NoUpdate);
                for (int i = 0; i < q->count(); ++i)
                    if (q->item(i)->isSelected() != li->isselected(i)) q->item(i)->setSelected(li->isselected(i));
            } else if (q->currentRow() != li->listindex) {
                q->setCurrentRow(li->listindex);
            }
        } else if (auto* cb = dynamic_cast<QComboBox*>(w)) {
            bool same = cb->count() == static_cast<int>(li->items.size());
            for (int i = 0; same && i < cb->count(); ++i) same = cb->itemText(i) == qs(li->items[static_cast<std::size_t>(i)]);
            // Filled again when its lines changed: its size follows what it holds now. Text
            // being typed stays while the choice is the one it was.
            if (!same) {
                cb->clear();
                for (const auto& item : li->items) cb->addItem(qs(item));
            }
            if (!same || cb->currentIndex() != li->listindex) cb->setCurrentIndex(li->listindex);
        }
    } else if (auto* p = dynamic_cast<ProgressControl*>(c)) {
        auto* q = static_cast<QProgressBar*>(w);
        if (q->maximum() != p->max) q->setMaximum(p->max);
        if (q->value() != p->value) q->setValue(p->value);
    } else if (auto* g = dynamic_cast<GridControl*>(c)) {
        auto* q = static_cast<QTableWidget*>(w);
        const int rows = std::max(0, g->rows() - 1);
        // Row 0 holds the headings; a grid without any shows none.
        bool headings = false;
        if (g->rows() > 0)
            for (const auto& cell : g->cells[0]) headings = headings || !cell.text.empty();
        // Texts are fitted to their cells again when a text or a column changed.
        bool refit = q->columnCount() != g->cols || q->rowCount() != rows || q->horizontalHeader()->isHidden() == headings;
        q->horizontalHeader()->setVisible(headings);
        q->setColumnCount(g->cols);
        q->setRowCount(rows);
        const ControlEvents* look = findcontrolevents(*g);
        for (int col = 0; col < g->cols; ++col) {
            // The last column keeps the room its dialog gave it for a text wider than the form
            // allows (see FormDialog::growforgrids).
            const int wide = static_cast<int>(std::lround(g->columnwidth(col) / twipsperpixel)) + (col == g->cols - 1 ? q->property("textfitgrow").toInt() : 0);
            if (q->columnWidth(col) != wide) {
                q->setColumnWidth(col, wide);
                refit = true;
            }
            if (g->rows() > 0 && col < static_cast<int>(g->cells[0].size())) {
                const QTableWidgetItem* heading = q->horizontalHeaderItem(col);
                const bool aligned = look && col < static_cast<int>(look->headingalign.size());
                const int align = aligned ? look->headingalign[static_cast<std::size_t>(col)] : AlignCentre;
                const Qt::Alignment placed = Qt::AlignVCenter | (align == AlignRight ? Qt::AlignRight : align == AlignLeft ? Qt::AlignLeft : Qt::AlignHCenter);
                if (!heading || heading->text() != qs(g->at(0, col).text) || (aligned && heading->data(Qt::TextAlignmentRole).value<Qt::Alignment>() != placed)) {
                    auto* item = new QTableWidgetItem(qs(g->at(0, col).text));
                    if (aligned) item->setTextAlignment(placed);
                    q->setHorizontalHeaderItem(col, item);
                    refit = true;
                }
            }
        }
        const int high = static_cast<int>(std::lround(g->rowheight / twipsperpixel));
        // Rows as high as the form makes them, where the font's line fits in them: the view's
        // own least height would push the last rows out of the grid's place.
        const int least = std::max(high, q->fontMetrics().height() + 2);
        if (q->verticalHeader()->minimumSectionSize() > least) q->verticalHeader()->setMinimumSectionSize(least);
        for (int r = 1; r <= rows; ++r) {
            if (q->rowHeight(r - 1) != high) q->setRowHeight(r - 1, high);
            for (int col = 0; col < g->cols && col < static_cast<int>(g->cells[static_cast<std::size_t>(r)].size()); ++col) {
                // Only the cells that changed are set again: a window that stays up follows
                // its grid after every event.
                const GridControl::gridcell& cell = g->at(r, col);
                const QBrush back = cellbrush(cell.backcolour);
                QTableWidgetItem* item = q->item(r - 1, col);
                if (item && item->text() == qs(cell.text) && item->background() == back) continue;
                if (!item) {
                    item = new QTableWidgetItem;
                    item->setFlags(Qt::ItemIsEnabled);
                    q->setItem(r - 1, col, item);
                }
                item->setText(qs(cell.text));
                item->setBackground(back);
                refit = true;
            }
        }
        // The heading row is one of the grid's rows: as high as the others are shown (the
        // view keeps a row at least as high as its font needs).
        const int shownhigh = rows > 0 ? q->rowHeight(0) : std::max(high, q->verticalHeader()->minimumSectionSize());
        if (headings && q->horizontalHeader()->height() != shownhigh) q->horizontalHeader()->setFixedHeight(shownhigh);
        if (refit) fitgridtexts(q);
        // The form's current cell is the view's (row 0, the headings, has no row in the view).
        const int currentrow = g->row - 1;
        if (currentrow >= 0 && currentrow < rows && g->col >= 0 && g->col < g->cols &&
            (q->currentRow() != currentrow || q->currentColumn() != g->col))
            q->setCurrentCell(currentrow, g->col, QItemSelectionModel::NoUpdate);
    }
    // A widget never shown or hidden explicitly would follow its parent: it is set once.
    if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide) || w->isHidden() == c->visible) w->setVisible(c->visible);
}

// A placed control's size: its own in twips, else its widget's for what it shows now.
QSize placedsize(const Control* c, const QWidget* w, int room) {
    const QSize hint = w->sizeHint();
    const int wide = c->width > 0 ? static_cast<int>(std::lround(c->width / twipsperpixel)) : std::min(hint.width(), std::max(1, room));
    const int high = c->height > 0 ? static_cast<int>(std::lround(c->height / twipsperpixel)) : hint.height();
    return QSize(std::max(1, wide), std::max(1, high));
}

// The group of choices an option button belongs to: its container's, else the frame it is
// drawn inside, else (laid out in rows) the frame listed before it; "" the form's own group.
std::string optiongroupkey(const std::vector<Control*>& controls, const Control* option) {
    if (!option->container.empty()) return option->container;
    std::string before;
    for (const Control* c : controls) {
        if (c == option) break;
        if (c->kind != ControlKind::Frame || !c->container.empty()) continue;
        if (option->left < 0) {
            if (c->left < 0) before = c->name;
        } else if (c->left >= 0 && option->left >= c->left && option->left < c->left + c->width && option->top >= c->top &&
                   option->top < c->top + c->height) {
            return c->name;
        }
    }
    return before;
}

QPoint placedat(const Control* c) {
    return QPoint(static_cast<int>(std::lround(c->left / twipsperpixel)), static_cast<int>(std::lround(c->top / twipsperpixel)));
}

class DesktopUi;
DesktopUi* desktop = nullptr;
DesktopCanvas* surface = nullptr;
QApplication* application = nullptr;

// The events of forms that stay up while the program goes on: kept in order and run where the
// program lets its windows' handlers run (a wait for input, or idle), never inside the
// toolkit's own handlers, so a handler may show dialogs or fail as it would anywhere.
std::deque<std::function<void()>> formevents;
using Poster = std::function<void(std::function<void()>)>;

// A control's further events, looked up when they run (a form may set them at any time);
// none for a control whose form set none.
const ControlEvents& eventsof(const Control* c) {
    static const ControlEvents none;
    const ControlEvents* e = findcontrolevents(*c);
    return e ? *e : none;
}

// The character a key press types, as the classic key press gives it (Enter 13, Escape 27,
// Backspace 8); 0 for a key that types none.
int typedchar(const QKeyEvent* k) {
    const QString t = k->text();
    if (t.isEmpty()) return 0;
    // Control and a letter types the letter's control character.
    const int key = k->key();
    if ((k->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    const char16_t u = t.at(0).unicode();
    return u < 256 ? static_cast<int>(u) : 0;
}

// Keys and the released button of a form's list, grid or text box to its handlers: key down
// and the character typed on a press, key up on the release. Enter and Escape belong to a
// control that handles keys, so they neither accept nor cancel its form.
class ControlFilter : public QObject {
public:
    ControlFilter(Control* c, Poster post, QObject* parent) : QObject(parent), c_(c), post_(std::move(post)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        Control* c = c_;
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
            // The button and place of the press, for the view's signals that do not tell them.
            auto* m = static_cast<QMouseEvent*>(event);
            down = true;
            pressedbutton = buttoncode(m->button());
            pressedshift = shiftmask(m->modifiers());
            pressedat = m->position();
            return false;
        }
        if (t == QEvent::MouseButtonRelease) {
            down = false;
            if (!eventsof(c).onmouseup) return false;
            auto* m = static_cast<QMouseEvent*>(event);
            const int button = buttoncode(m->button()), shift = shiftmask(m->modifiers());
            const double x = m->position().x() * twipsperpixel, y = m->position().y() * twipsperpixel;
            post_([c, button, shift, x, y] {
                const auto f = eventsof(c).onmouseup;
                if (f) f(button, shift, x, y);
            });
            return false;
        }
        if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
            // The user moves the focus (the mouse, the keys, the window brought to the front);
            // the program's own following and a popup's coming and going do not.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::OtherFocusReason || why == Qt::PopupFocusReason) return false;
            const bool in = t == QEvent::FocusIn;
            if (!(in ? eventsof(c).ongotfocus : eventsof(c).onlostfocus)) return false;
            post_([c, in] {
                const std::function<void()> slot = in ? eventsof(c).ongotfocus : eventsof(c).onlostfocus;
                if (slot) slot();
            });
            // What the handler selected shows once the press that brought the focus is done
            // (the box would put its caret at the press).
            auto* text = dynamic_cast<TextControl*>(c);
            if (in && text) {
                if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                    const QPointer<QLineEdit> shown(edit);
                    QTimer::singleShot(0, edit, [shown, text] {
                        if (shown && shown->hasFocus()) shown->setSelection(text->selstart, text->sellength);
                    });
                }
            }
            return false;
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
        (void)watched;
        const ControlEvents& e = eventsof(c);
        if (!e.onkeydown && !e.onkeyup && !e.onkeypress && !e.keyfilter) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = keycode(k), shift = shiftmask(k->modifiers());
        if (t == QEvent::KeyPress) {
            const int ascii = typedchar(k);
            // The form judges the character before the box takes it; a refused one is gone,
            // though its key down still runs. Tab and Delete type no character of the box's.
            const bool refused = ascii != 0 && ascii != 9 && ascii != 127 && e.keyfilter && e.keyfilter(ascii) == 0;
            post_([c, key, shift, ascii, refused] {
                const auto down = eventsof(c).onkeydown;
                if (key != 0 && down) down(key, shift);
                const auto press = eventsof(c).onkeypress;
                if (ascii != 0 && !refused && press) press(ascii);
            });
            if (refused) return true;
        } else if (!k->isAutoRepeat()) {
            post_([c, key, shift] {
                const auto up = eventsof(c).onkeyup;
                if (key != 0 && up) up(key, shift);
            });
        }
        return key == 13 || key == 27;
    }

public:
    bool down = false;  // a button is held over the widget
    int pressedbutton = 0, pressedshift = 0;
    QPointF pressedat;

private:
    Control* c_;
    Poster post_;
};

// A picture box's own surface: the toolkit's texts, no background picture, and a finished
// frame repaints the box.
class PictureCanvas : public DesktopCanvas {
public:
    QWidget* shown = nullptr;
    bool setpicture(const std::string& path) override { return path.empty(); }
    void refresh() override {
        if (shown) shown->update();
    }
};

// A picture box the program draws into: its surface is the control's while the widget lives,
// and its pointer events (in the box's pixels) go to the control's handlers.
class PictureWidget : public QWidget {
public:
    PictureWidget(Control* c, Canvas** slot, Poster post, QWidget* parent)
        : QWidget(parent), c_(c), slot_(slot), post_(std::move(post)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        canvas_.shown = this;
        // A box in the fixed-pitch family draws its texts in columns.
        canvas_.fixedpitch = c->fontname.find("Courier") != std::string::npos;
        // A box with a ground colour of its own is cleared to it (a drawing preview is drawn on
        // white, as its dark pens read there); else it is black as the drawing window.
        if (const auto* l = dynamic_cast<const LabelControl*>(c); l && l->backcolour >= 0 && l->backcolour < 16) {
            ground_ = palettergb[l->backcolour];
            canvas_.setbackcolour(ground_);
        }
        canvas_.resize(std::max(1, static_cast<int>(std::lround(c->width / twipsperpixel))),
                       std::max(1, static_cast<int>(std::lround(c->height / twipsperpixel))));
        canvas_.clear();
        *slot_ = &canvas_;
        // Moves reach the box with or without a button held, as its read-outs need.
        setMouseTracking(true);
        announce();
    }
    ~PictureWidget() override {
        if (*slot_ == &canvas_) *slot_ = nullptr;
    }
    const PixelBuffer& buffer() const { return canvas_.buffer(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgb(static_cast<QRgb>(ground_)));
        const PixelBuffer& b = canvas_.buffer();
        if (b.width > 0 && b.height > 0)
            p.drawImage(0, 0, QImage(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4, QImage::Format_RGB32));
    }
    void resizeEvent(QResizeEvent*) override {
        if (canvas_.width() != width() || canvas_.height() != height()) {
            canvas_.resize(width(), height());
            canvas_.clear();
            announce();
        }
    }
    void mousePressEvent(QMouseEvent* m) override { mouse(m, false); }
    void mouseMoveEvent(QMouseEvent* m) override {
        Control* c = c_;
        const int buttons = buttonmask(m->buttons()), shift = shiftmask(m->modifiers());
        const double x = m->position().x(), y = m->position().y();
        post_([c, buttons, shift, x, y] {
            if (c->onmousemove) c->onmousemove(buttons, shift, x, y);
        });
    }
    void mouseReleaseEvent(QMouseEvent* m) override { mouse(m, true); }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        Control* c = c_;
        post_([c] {
            const auto f = eventsof(c).ondoubleclick;
            if (f) f();
        });
    }

private:
    // The form draws into the surface it now has, after whatever it drew without one; once
    // the dialog is built and running, not while its widgets are being made.
    void announce() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                Control* c = c_;
                post_([c] {
                    const auto f = eventsof(c).onsurface;
                    if (f) f();
                });
            },
            Qt::QueuedConnection);
    }
    void mouse(QMouseEvent* m, bool up) {
        Control* c = c_;
        const int button = buttoncode(m->button()), shift = shiftmask(m->modifiers());
        const double x = m->position().x(), y = m->position().y();
        post_([c, up, button, shift, x, y] {
            const auto f = up ? eventsof(c).onmouseup : c->onmousedown;
            if (f) f(button, shift, x, y);
        });
    }
    Control* c_;
    Canvas** slot_;
    Poster post_;
    PictureCanvas canvas_;
    int ground_ = 0;
};

// A picture a dialog shows and takes clicks on: the press is its mouse down (in its own
// pixels), a release over it its click.
class PictureLabel : public QLabel {
public:
    PictureLabel(Control* c, Poster post, QWidget* parent) : QLabel(parent), c_(c), post_(std::move(post)) {
        setAlignment(alignmentof(c));
    }

protected:
    void mousePressEvent(QMouseEvent* m) override {
        Control* c = c_;
        const int button = buttoncode(m->button()), shift = shiftmask(m->modifiers());
        const double x = m->position().x(), y = m->position().y();
        post_([c, button, shift, x, y] {
            if (c->onmousedown) c->onmousedown(button, shift, x, y);
        });
    }
    void mouseReleaseEvent(QMouseEvent* m) override {
        if (!rect().contains(m->position().toPoint())) return;
        Control* c = c_;
        const int button = buttoncode(m->button()), shift = shiftmask(m->modifiers());
        const double x = m->position().x(), y = m->position().y();
        post_([c, button, shift, x, y] {
            const auto up = eventsof(c).onmouseup;
            if (up) up(button, shift, x, y);
            if (c->onclick) c->onclick();
        });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        Control* c = c_;
        post_([c] {
            const auto f = eventsof(c).ondoubleclick;
            if (f) f();
        });
    }

private:
    Control* c_;
    Poster post_;
};

// Mouse events of the drawing window's own labels: a press, a click and a pointer move over
// one become the window's events for that label (its name, an array member with its index).
class LabelEvents : public QObject {
public:
    explicit LabelEvents(std::deque<InputEvent>& queue) : queue_(queue) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove) return false;
        auto* m = static_cast<QMouseEvent*>(event);
        InputEvent e;
        e.kind = t == QEvent::MouseButtonPress ? InputEvent::Kind::Press
               : t == QEvent::MouseButtonRelease ? InputEvent::Kind::Click
                                                 : InputEvent::Kind::Move;
        e.button = buttoncode(m->button());
        e.buttons = buttonmask(m->buttons());
        e.shift = shiftmask(m->modifiers());
        e.x = m->position().x();
        e.y = m->position().y();
        e.target = ss(watched->objectName());
        // A picture button acts on its press; a label on its click.
        const bool button = e.target.find('(') != std::string::npos;
        if (button ? t != QEvent::MouseButtonRelease : t != QEvent::MouseButtonPress) queue_.push_back(e);
        return true;
    }

private:
    std::deque<InputEvent>& queue_;
};

// The drawing window: shows the surface and turns the toolkit's input into window events. Its
// own controls (message lines, coordinates, clock, plate navigator, progress bars) are made
// from its form and follow the form's state.
class DrawingWidget : public QWidget {
public:
    explicit DrawingWidget(std::deque<InputEvent>& queue) : queue_(queue), labelevents_(queue) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage picture;

    // Widgets for the form's controls, placed in twips over the drawing; none for the clock
    // (the window's own timer ticks) or for a control without a place.
    void showform(Form* form) {
        // A frame takes its controls with it: only the window's own children are deleted.
        std::vector<QWidget*> own;
        for (auto& [c, w] : shown_) {
            (void)c;
            w->removeEventFilter(&labelevents_);
            if (w->parentWidget() == this) own.push_back(w);
        }
        for (QWidget* w : own) delete w;
        shown_.clear();
        form_ = form;
        if (!form) return;
        std::map<std::string, QWidget*> frames;
        for (Control* c : form->controls()) {
            if (c->kind == ControlKind::Timer || c->kind == ControlKind::Menu || c->left < 0) continue;
            QWidget* parent = this;
            if (!c->container.empty() && frames.count(c->container)) parent = frames[c->container];
            QWidget* w = c->kind == ControlKind::Button ? new QPushButton(parent)
                       : c->kind == ControlKind::Text  ? new QLineEdit(parent)
                                                        : makeshown(c, parent);
            describe(c, w);
            if (c->kind == ControlKind::Frame) frames[c->name] = w;
            if (c->kind == ControlKind::Label || c->kind == ControlKind::Image) {
                w->setMouseTracking(true);
                w->installEventFilter(&labelevents_);
            }
            w->setFocusPolicy(Qt::NoFocus);
            shown_.emplace_back(c, w);
        }
        follow();
    }
    // The form's state to the widgets: texts, colours, states and places.
    void follow() {
        for (auto& [c, w] : shown_) {
            copycontrol(c, w);
            const QPoint at = placedat(c);
            QRect place(at, placedsize(c, w, w->parentWidget()->width() - at.x()));
            // A label wider than the window ends at its edge: its text is fitted, and centred,
            // where it can be seen.
            if (c->kind == ControlKind::Label && place.right() >= width() && at.x() < width()) place.setRight(width() - 1);
            if (w->geometry() != place) w->setGeometry(place);
            fitwidgettext(w);
        }
    }
    void clearform() { showform(nullptr); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const PixelBuffer& b = surface->buffer();
        if (!picture.isNull()) p.drawImage(0, 0, picture);
        if (b.width > 0 && b.height > 0) {
            const QImage image(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4, QImage::Format_RGB32);
            p.drawImage(0, 0, image);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        surface->resize(width(), height());
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.x = width();
        e.y = height();
        queue_.push_back(e);
    }
    void mouse(InputEvent::Kind kind, QMouseEvent* m, int button) {
        InputEvent e;
        e.kind = kind;
        e.button = button;
        e.buttons = buttonmask(m->buttons());
        e.shift = shiftmask(m->modifiers());
        e.x = m->position().x();
        e.y = m->position().y();
        queue_.push_back(e);
    }
    void mousePressEvent(QMouseEvent* m) override { mouse(InputEvent::Kind::Press, m, buttoncode(m->button())); }
    void mouseReleaseEvent(QMouseEvent* m) override { mouse(InputEvent::Kind::Release, m, buttoncode(m->button())); }
    void mouseMoveEvent(QMouseEvent* m) override { mouse(InputEvent::Kind::Move, m, 0); }
    void mouseDoubleClickEvent(QMouseEvent* m) override { mouse(InputEvent::Kind::DoubleClick, m, buttoncode(m->button())); }
    void wheelEvent(QWheelEvent* w) override {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.delta = w->angleDelta().y();
        e.buttons = buttonmask(w->buttons());
        e.shift = shiftmask(w->modifiers());
        e.x = w->position().x();
        e.y = w->position().y();
        if (e.delta != 0) queue_.push_back(e);
    }
    void keyPressEvent(QKeyEvent* k) override {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = keycode(k);
        e.shift = shiftmask(k->modifiers());
        if (e.key != 0) {
            queue_.push_back(e);
            return;
        }
        // A key with no key code of its own (a point, a sign, a bracket) still types its
        // character: it arrives as a key press, which only a text reader takes.
        const int typed = typedchar(k);
        if (typed < 32 || typed == 127) return;
        e.key = typed;
        e.target = "KeyPress";
        queue_.push_back(e);
    }

private:
    std::deque<InputEvent>& queue_;
    LabelEvents labelevents_;
    Form* form_ = nullptr;
    std::vector<std::pair<Control*, QWidget*>> shown_;
};

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(std::deque<InputEvent>& queue) : queue_(queue) {}
    // Brings the window up to the program's state; run before every paint.
    std::function<void()> beforepaint;

protected:
    bool event(QEvent* e) override {
        // What is painted shows the state the program holds now, even before it was idle.
        if (e->type() == QEvent::UpdateRequest && beforepaint) beforepaint();
        return QMainWindow::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // The program ends by its own top loop: the close becomes a cancel of whatever waits.
        e->ignore();
        InputEvent c;
        c.kind = InputEvent::Kind::Close;
        queue_.push_back(c);
    }

private:
    std::deque<InputEvent>& queue_;
};

// A form shown from its description: controls placed in twips where a place is given, rows of
// label and field with a button row at the bottom where not.
class FormDialog : public QDialog {
public:
    // A modal form: its handlers run as its events arrive, a failure kept in `failure`.
    FormDialog(Form& form, std::exception_ptr& failure) : form_(form), failure_(failure) { setup(); }
    // A form that stays up (modeless) over `owner`: its events wait in the form event queue.
    FormDialog(Form& form, QWidget* owner) : QDialog(owner), form_(form), failure_(ownfailure_), modeless_(true) {
        setModal(false);
        setObjectName(qs(form.formname));
        setup();
    }
    ~FormDialog() override {
        for (const QPointer<QObject>& f : filters_) delete f.data();
    }
    bool modeless() const { return modeless_; }
    Form& form() const { return form_; }

private:
    void setup() {
        // A form without a caption of its own is the program's: its name is no text for a user.
        QString title = qs(form_.caption);
        if (title.isEmpty())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMainWindow*>(w); m && !m->windowTitle().isEmpty()) title = m->windowTitle();
        setWindowTitle(title);
        build();
        copyin();
        // The size is the form's (its client area), or the laid-out controls' when it gives
        // none; fixed before the window exists, so nothing is asked of the window system later.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        const QSize laid = sizeHint().expandedTo(QSize(240, 80));
        QSize size(form_.width > 0 ? static_cast<int>(std::lround(form_.width / twipsperpixel)) : laid.width(),
                   form_.height > 0 ? static_cast<int>(std::lround(form_.height / twipsperpixel)) : laid.height());
        if (form_.borderstyle != 2) size.rwidth() += growforgrids(size.width());
        // A sizable form follows the window's size and is told of each change.
        if (form_.borderstyle == 2) {
            setMinimumSize(120, 80);
            resize(size);
        } else {
            setFixedSize(size);
        }
        // The answer box has the focus with its default selected for overtyping.
        if (firstedit_ && firstedit_->isVisibleTo(this)) {
            firstedit_->setFocus();
            firstedit_->setSelection(firsttext_->selstart, firsttext_->sellength);
        }
    }

public:
    // Model to widgets, with the widgets' own signals blocked.
    void copyin() {
        const bool gridfocus = dynamic_cast<QTableWidget*>(focusWidget()) != nullptr;
        for (auto& [c, w] : widgets_) {
            const bool hidden = w->isHidden();
            copycontrol(c, w);
            fitplace(c, w);
            if (c->left >= 0) fitwidgettext(w);
            // An editor the form shows over its grid takes the typing from there.
            auto* edit = dynamic_cast<QLineEdit*>(w);
            if (edit && gridfocus && hidden && !w->isHidden()) {
                edit->setFocus();
                const auto* t = static_cast<const TextControl*>(c);
                edit->setSelection(t->selstart, t->sellength);
            }
        }
        // A form that stays up is closed by its owner, which follows its state.
        if (!form_.visible && !modeless_) done(form_.cancelled ? QDialog::Rejected : QDialog::Accepted);
    }
    // A handler of the form for one of its events: run now in a modal form, kept in order for
    // the program's next wait in one that stays up.
    void post(std::function<void()> f) {
        if (modeless_) formevents.push_back(std::move(f));
        else guarded(f);
    }
    // Runs a form handler; a failure is kept for the caller, outside the toolkit's handler.
    void guarded(const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            failure_ = std::current_exception();
            form_.cancelled = true;
            form_.visible = false;
        }
        copyin();
    }
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        if (form_.borderstyle != 2) return;
        // The form's own size rounds to the window's pixels: only a real change is told.
        if (width() == static_cast<int>(std::lround(form_.width / twipsperpixel)) &&
            height() == static_cast<int>(std::lround(form_.height / twipsperpixel)))
            return;
        const double w = width() * twipsperpixel, h = height() * twipsperpixel;
        Form* f = &form_;
        post([f, w, h] {
            f->width = w;
            f->height = h;
            f->resized();
        });
    }
    void reject() override {
        if (modeless_) {
            // The close box of a window that stays up: the form decides, as it would anywhere.
            Form* f = &form_;
            formevents.push_back([f] {
                if (f->queryclose()) f->visible = false;
            });
            return;
        }
        guarded([this] {
            if (!form_.queryclose()) return;
            if (!form_.acceptanswer(Answer::cancel())) form_.cancelled = true;
            form_.visible = false;
        });
    }
    void accept() override {
        // A window that stays up has no OK of its own: Enter goes to its controls.
        if (modeless_) return;
        guarded([this] {
            Answer a = Answer::ok();
            if (firsttext_) a = Answer::withtext(firsttext_->text);
            if (!form_.acceptanswer(a) && !form_.acceptanswer(Answer::ok())) form_.visible = false;
        });
    }

private:
    void build() {
        auto* rows = new QVBoxLayout(this);
        auto* buttonrow = new QHBoxLayout();
        std::map<std::string, QGroupBox*> frames;
        std::map<std::string, QButtonGroup*> choices;
        const std::vector<Control*> all = form_.controls();
        for (Control* c : all) {
            if (c->kind == ControlKind::Timer || c->kind == ControlKind::Menu) continue;
            QWidget* parent = this;
            if (!c->container.empty() && frames.count(c->container)) parent = frames[c->container];
            QWidget* w = make(c, parent);
            if (!w) continue;
            if (c->kind == ControlKind::Frame) frames[c->name] = static_cast<QGroupBox*>(w);
            // Buttons laid out in rows all share the window as parent: each choice is a group
            // of its own, or choosing one option would clear the others' choice.
            if (auto* r = qobject_cast<QRadioButton*>(w); r && c->kind == ControlKind::Option) {
                QButtonGroup*& g = choices[optiongroupkey(all, c)];
                if (!g) g = new QButtonGroup(this);
                g->addButton(r);
            }
            describe(c, w);
            if (c->left >= 0) {
                w->move(placedat(c));
                fitplace(c, w);
            } else if (c->kind == ControlKind::Button) {
                buttonrow->addWidget(w);
            } else {
                rows->addWidget(w);
            }
            widgets_.emplace_back(c, w);
        }
        rows->addStretch();
        rows->addLayout(buttonrow);
    }
    // A placed control takes its size in twips; where its place gives none, its own size for
    // what it shows now, kept inside its parent.
    void fitplace(Control* c, QWidget* w) {
        if (c->left < 0) return;
        // A control the form places later (an editor over a grid cell) leaves the rows it was
        // laid out in, and follows its place as the form moves it.
        if (layout() && layout()->indexOf(w) >= 0) layout()->removeWidget(w);
        if (w->pos() != placedat(c)) w->move(placedat(c));
        w->resize(placedsize(c, w, parentwidth(w->parentWidget()) - w->x()) + QSize(w->property("textfitgrow").toInt(), 0));
    }
    // A fixed dialog whose grid reaches its right edge grows to show the grid's last column
    // whole (a folder in the About box): no narrower font would make such a text fit. Kept to
    // the screen; the width it adds is the grid's and its last column's.
    int growforgrids(int formwidth) {
        const int screen = QGuiApplication::primaryScreen()->availableGeometry().width() - 40;
        int grown = 0;
        for (auto& [c, w] : widgets_) {
            auto* q = qobject_cast<QTableWidget*>(w);
            if (!q || c->left < 0 || q->columnCount() < 1 || q->x() + q->width() < formwidth - 2) continue;
            const int last = q->columnCount() - 1;
            const int margin = 2 * (q->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, q) + 1) + 2;
            int need = 0;
            for (int r = 0; r < q->rowCount(); ++r)
                if (const QTableWidgetItem* item = q->item(r, last)) need = std::max(need, textfitneeds(q->font(), item->text()).width() + margin);
            const int extra = std::min(need - q->columnWidth(last), screen - formwidth);
            if (extra <= 0) continue;
            q->setProperty("textfitgrow", extra);
            grown = std::max(grown, extra);
        }
        if (grown > 0) copyin();
        return grown;
    }
    int parentwidth(QWidget* parent) const {
        if (parent != this) return parent->width();
        return form_.width > 0 ? static_cast<int>(form_.width / twipsperpixel) : width();
    }
    QWidget* make(Control* c, QWidget* parent) {
        switch (c->kind) {
            case ControlKind::Text: {
                auto* t = static_cast<TextControl*>(c);
                if (t->multiline) {
                    auto* m = new QPlainTextEdit(parent);
                    m->setReadOnly(t->readonly);
                    m->setLineWrapMode(QPlainTextEdit::NoWrap);
                    return m;
                }
                if (!t->choices.empty()) {
                    // A box with texts to pick: picked or typed, the text is the box's.
                    auto* cb = new QComboBox(parent);
                    cb->setEditable(true);
                    cb->setInsertPolicy(QComboBox::NoInsert);
                    for (const auto& choice : t->choices) cb->addItem(qs(choice));
                    cb->setCurrentIndex(-1);
                    QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, [this, t](const QString& s) {
                        const std::string text = ss(s);
                        post([t, text] { t->settext(text); });
                    });
                    // A pick is the box's click as well as its new text.
                    QObject::connect(cb, &QComboBox::activated, [this, t, cb](int i) {
                        const std::string text = ss(cb->itemText(i));
                        post([t, text] {
                            t->settext(text);
                            if (t->onclick) t->onclick();
                        });
                    });
                    // Keys and the focus of the typing go to the box's handlers, as a plain box's do.
                    cb->lineEdit()->installEventFilter(filter(c, cb->lineEdit()));
                    return cb;
                }
                auto* q = new QLineEdit(parent);
                if (t->masked) q->setEchoMode(QLineEdit::Password);
                q->setAlignment(t->alignment == AlignRight ? Qt::AlignRight : t->alignment == AlignCentre ? Qt::AlignCenter : Qt::AlignLeft);
                if (!firsttext_) {
                    firsttext_ = t;
                    firstedit_ = q;
                }
                QObject::connect(q, &QLineEdit::textEdited, [this, t](const QString& s) {
                    // Text that came in some other way than typing (pasted, dropped) is judged
                    // as the typing would be.
                    std::string text = ss(s);
                    if (const ControlEvents* e = findcontrolevents(*t); e && e->keyfilter)
                        std::erase_if(text, [e](char ch) { return ch != 8 && e->keyfilter(static_cast<unsigned char>(ch)) == 0; });
                    post([t, text] { t->settext(text); });
                });
                QObject::connect(q, &QLineEdit::returnPressed, [this] { accept(); });
                q->installEventFilter(filter(c, q));
                return q;
            }
            case ControlKind::Button: {
                auto* q = new QPushButton(parent);
                // A button is what its handler makes it: without one it does nothing, and is
                // never taken for the form's OK.
                QObject::connect(q, &QPushButton::clicked, [this, c] {
                    if (c->onclick) post(c->onclick);
                });
                // In a window that stays up Enter is the controls', not a default button's.
                if (modeless_) q->setAutoDefault(false);
                return q;
            }
            case ControlKind::Check: {
                auto* k = dynamic_cast<CheckControl*>(c);
                auto* q = new QCheckBox(parent);
                if (k) QObject::connect(q, &QCheckBox::toggled, [this, k](bool on) { post([k, on] { k->setvalue(on ? 1 : 0); }); });
                // A check box may have its click handler besides its value.
                QObject::connect(q, &QCheckBox::clicked, [this, c] {
                    if (c->onclick) post(c->onclick);
                });
                return q;
            }
            case ControlKind::List:
            case ControlKind::Combo: {
                auto* li = dynamic_cast<ListControl*>(c);
                if (c->kind == ControlKind::Combo) {
                    auto* q = new QComboBox(parent);
                    if (li) QObject::connect(q, &QComboBox::currentIndexChanged, [this, li](int i) { post([li, i] { li->setindex(i); }); });
                    if (const ControlEvents* e = findcontrolevents(*c); e && e->ontextchange) {
                        // Typed text is the form's to judge: the list keeps its own lines.
                        q->setEditable(true);
                        q->setInsertPolicy(QComboBox::NoInsert);
                        QObject::connect(q->lineEdit(), &QLineEdit::textEdited, [this, c](const QString& s) {
                            const std::string text = ss(s);
                            post([c, text] {
                                const ControlEvents& ev = eventsof(c);
                                if (ev.onkeypress) ev.onkeypress(text.empty() ? 8 : static_cast<unsigned char>(text.back()));
                                if (ev.ontextchange) ev.ontextchange(text);
                            });
                        });
                    }
                    return q;
                }
                auto* q = new ChoiceList(parent);
                if (li) QObject::connect(q, &QListWidget::currentRowChanged, [this, li](int i) { post([li, i] { li->setindex(i); }); });
                if (li && li->multiselect) {
                    // The lines the user selects are the list's selection before its click runs.
                    q->setSelectionMode(QAbstractItemView::ExtendedSelection);
                    QObject::connect(q, &QListWidget::itemSelectionChanged, [this, li, q] {
                        std::vector<bool> flags(static_cast<std::size_t>(q->count()), false);
                        for (int i = 0; i < q->count(); ++i) flags[static_cast<std::size_t>(i)] = q->item(i)->isSelected();
                        post([li, flags] { li->selected = flags; });
                    });
                }
                // A click chooses the line; only a double click (or the form's keys) picks it.
                QObject::connect(q, &QListWidget::itemClicked, [this, c] {
                    post([c] {
                        if (c->onclick) c->onclick();
                    });
                });
                QObject::connect(q, &QListWidget::itemDoubleClicked, [this, c] {
                    post([c] {
                        const auto f = eventsof(c).ondoubleclick;
                        if (f) f();
                    });
                });
                q->installEventFilter(filter(c, q));
                q->viewport()->installEventFilter(filter(c, q));
                return q;
            }
            case ControlKind::Option: {
                auto* k = dynamic_cast<CheckControl*>(c);
                auto* q = new QRadioButton(parent);
                if (k) QObject::connect(q, &QRadioButton::toggled, [this, k](bool on) { post([k, on] { k->setvalue(on ? 1 : 0); }); });
                // Choosing an option runs its click handler, after the value it sets.
                QObject::connect(q, &QRadioButton::clicked, [this, c] {
                    if (c->onclick) post(c->onclick);
                });
                return q;
            }
            case ControlKind::Grid: {
                auto* q = new QTableWidget(parent);
                q->verticalHeader()->hide();
                q->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                q->setEditTriggers(QAbstractItemView::NoEditTriggers);
                // The form paints its own current cell and keeps its own selection.
                q->setSelectionMode(QAbstractItemView::NoSelection);
                if (auto* g = dynamic_cast<GridControl*>(c)) connectgrid(g, q);
                return q;
            }
            case ControlKind::Picture:
                if (const ControlEvents* e = findcontrolevents(*c); e && e->surface) {
                    auto* box = new PictureWidget(c, e->surface, poster(), parent);
                    // A box that takes keys has the focus its form gives it.
                    if (e->onkeydown || e->onkeypress) {
                        box->setFocusPolicy(Qt::StrongFocus);
                        box->installEventFilter(filter(c, box));
                        if (!firstedit_) box->setFocus();
                    }
                    return box;
                }
                if (c->onclick || c->onmousedown) return new PictureLabel(c, poster(), parent);
                return makeshown(c, parent);
            default: return makeshown(c, parent);
        }
    }
    Poster poster() {
        return [this](std::function<void()> f) { post(std::move(f)); };
    }
    // A filter of a control's widget events, gone before the form's window: the focus a
    // closing window moves is no event of its form's.
    ControlFilter* filter(Control* c, QObject* parent) {
        auto* f = new ControlFilter(c, poster(), parent);
        filters_.emplace_back(f);
        return f;
    }
    // The view's cells are the grid's rows 1 on: a cell the user presses, clicks or double
    // clicks becomes the grid's current cell before its handler runs; a move by the keys is
    // the grid's change.
    void connectgrid(GridControl* g, QTableWidget* q) {
        auto current = [g](int r, int col) {
            g->row = r + 1;
            g->col = col;
        };
        ControlFilter* mouse = filter(g, q);
        q->viewport()->installEventFilter(mouse);
        QObject::connect(q, &QTableWidget::cellPressed, [this, g, mouse, current](int r, int col) {
            const int button = mouse->pressedbutton, shift = mouse->pressedshift;
            const double x = mouse->pressedat.x() * twipsperpixel, y = mouse->pressedat.y() * twipsperpixel;
            post([g, current, r, col, button, shift, x, y] {
                current(r, col);
                if (g->onmousedown) g->onmousedown(button, shift, x, y);
            });
        });
        QObject::connect(q, &QTableWidget::cellClicked, [this, g, current](int r, int col) {
            post([g, current, r, col] {
                current(r, col);
                if (g->onclick) g->onclick();
            });
        });
        QObject::connect(q, &QTableWidget::cellDoubleClicked, [this, g, current](int r, int col) {
            post([g, current, r, col] {
                current(r, col);
                const auto f = eventsof(g).ondoubleclick;
                if (f) f();
            });
        });
        QObject::connect(q, &QTableWidget::currentCellChanged, [this, g, mouse, current](int r, int col, int, int) {
            // A move by the mouse is told by its press and click.
            if (r < 0 || col < 0 || mouse->down) return;
            post([g, current, r, col] {
                if (g->row == r + 1 && g->col == col) return;
                current(r, col);
                g->changed();
            });
        });
        q->installEventFilter(filter(g, q));
    }
    std::vector<QPointer<QObject>> filters_;
    Form& form_;
    std::exception_ptr ownfailure_;
    std::exception_ptr& failure_;
    bool modeless_ = false;
    TextControl* firsttext_ = nullptr;
    QLineEdit* firstedit_ = nullptr;
    std::vector<std::pair<Control*, QWidget*>> widgets_;
};

void showchoosercolumns(QFileDialog& chooser);

class DesktopUi : public Ui {
public:
    DesktopUi() : window_(queue_) {
        drawing_ = new DrawingWidget(queue_);
        toolbar_ = window_.addToolBar(QString());
        toolbar_->setMovable(false);
        window_.setCentralWidget(drawing_);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        window_.resize(area.width(), area.height());
        // Maximised, a window manager fits the frame and its title on the screen; a platform
        // without one (offscreen) has no frame, and the window is the screen as it is.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) window_.show();
        else window_.showMaximized();
        drawing_->setFocus();
        pumpclock_.start();
        // The drawing window's 100 ms clock: one tick waits in the queue at most.
        ticker_.setInterval(100);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            for (const InputEvent& e : queue_)
                if (e.kind == InputEvent::Kind::Tick) return;
            InputEvent t;
            t.kind = InputEvent::Kind::Tick;
            queue_.push_back(t);
        });
        ticker_.start();
        window_.beforepaint = [this] { follow(); };
    }

    // The window to the state the program holds: the drawing window's controls, the menu bar
    // and the toolbar. Every call that hands the window to the user runs it first.
    void follow(bool bar = true) {
        drawing_->follow();
        // What the program drew since the last paint shows without waiting for an expose.
        if (surface && surface->drawcount() != painted_) {
            painted_ = surface->drawcount();
            drawing_->update();
        }
        if (mainform_ && bar) {
            syncmainbar(window_, *toolbar_, *mainform_);
            barclock_.restart();
        }
        // The forms that stay up follow theirs; one its program left (unloaded, or closed by
        // its own handler) goes.
        for (auto it = modeless_.begin(); it != modeless_.end();) {
            if (!it->first->visible) {
                delete it->second;
                it = modeless_.erase(it);
                continue;
            }
            it->second->copyin();
            ++it;
        }
    }
    // Runs the events the forms that stay up were given; true when one ran.
    bool runformevents() {
        if (formevents.empty()) return false;
        while (!formevents.empty()) {
            const std::function<void()> f = std::move(formevents.front());
            formevents.pop_front();
            f();
        }
        follow();
        return true;
    }
    // The window the desktop shows a form that stays up in; none when it is not shown.
    QDialog* shownform(const Form& form) const {
        for (const auto& [f, w] : modeless_)
            if (f == &form) return w;
        return nullptr;
    }

    // The message lines are labels of the drawing window's form: its state shows them.
    // A message or a label of the drawing window changed: the drawing window shows it at once.
    // A long command shows its count on the message line thousands of times, so the bars follow
    // every quarter second only, or the window would cost the command many times its own work.
    void followsoon() { follow(!barclock_.isValid() || barclock_.elapsed() >= 250); }
    // The message lines are labels of the drawing form: the refresh of the form that follows
    // every message shows them.
    void showmessageline(MessageLine, const std::string&, bool, int, int) override {}
    // The window shows a cause as the message that follows it.
    void showcause(const std::string&) override {}
    void showdrawingform(Form& form) override {
        drawingform_ = &form;
        drawing_->showform(&form);
        // The form learns the size its window has on this desktop.
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.x = drawing_->width();
        e.y = drawing_->height();
        queue_.push_back(e);
    }
    void refreshdrawingform() override { followsoon(); }
    int messagebox(const std::string& text, int style, const std::string& title) override {
        if (closerequested()) return unattendedanswer(style);
        follow();
        // A box asked while a dialog is up belongs to that dialog, or it could open behind it.
        QWidget* owner = QApplication::activeModalWidget();
        QMessageBox box(owner ? owner : &window_);
        box.setWindowTitle(qs(title.empty() ? caption_ : title));
        box.setText(qs(text));
        const int icon = style & 0x70;
        box.setIcon(icon == 16 ? QMessageBox::Critical : icon == 32 ? QMessageBox::Question : icon == 48 ? QMessageBox::Warning
                                                                                        : icon == 64 ? QMessageBox::Information
                                                                                                     : QMessageBox::NoIcon);
        const int buttons = style & 7;
        using B = QMessageBox::StandardButton;
        std::vector<std::pair<B, int>> map;
        if (buttons == MB_OK) map = {{B::Ok, IDOK}};
        else if (buttons == MB_OKCANCEL) map = {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
        else if (buttons == MB_YESNOCANCEL) map = {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
        else if (buttons == 5) map = {{B::Retry, 4}, {B::Cancel, IDCANCEL}};  // Retry, Cancel
        else map = {{B::Yes, IDYES}, {B::No, IDNO}};
        QMessageBox::StandardButtons all;
        for (auto& [b, r] : map) all |= b;
        box.setStandardButtons(all);
        if ((style & MB_DEFBUTTON2) && map.size() > 1) box.setDefaultButton(map[1].first);
        const int chosen = box.exec();
        for (auto& [b, r] : map)
            if (chosen == b) return r;
        return unattendedanswer(style);
    }
    int popupmenu(const std::string& title, const std::vector<std::string>& items, const std::vector<bool>& enabled,
                  const std::vector<bool>& shown) override {
        if (closerequested()) return 0;
        // The program switches its menus off for the popup: the bar shows them so while it is up.
        follow();
        QMenu menu(&window_);
        if (!title.empty()) menu.addSection(qs(title));
        std::vector<QAction*> actions;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == "-") {
                actions.push_back(menu.addSeparator());
                continue;
            }
            QAction* a = menu.addAction(qs(items[i]));
            a->setEnabled(enabled.empty() || enabled[i]);
            a->setVisible(shown.empty() || shown[i]);
            actions.push_back(a);
        }
        const int pre = popuppreselected();
        QAction* first = pre >= 1 && pre <= static_cast<int>(actions.size()) ? actions[static_cast<std::size_t>(pre - 1)] : nullptr;
        if (first && first->isEnabled() && first->isVisible() && !first->isSeparator()) menu.setActiveAction(first);
        else first = nullptr;
        QAction* chosen = menu.exec(QCursor::pos(), first);
        givebackkeys();
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == chosen) return static_cast<int>(i) + 1;
        return 0;
    }
    // A popup took the keyboard: the keys go back to the window the popup came from (a dialog
    // over the main window, else the drawing), not to nothing until a click.
    void givebackkeys() {
        QWidget* to = QApplication::activeModalWidget();
        if (!to) to = &window_;
        to->activateWindow();
        if (to == &window_) drawing_->setFocus(Qt::PopupFocusReason);
    }
    bool showmodal(Form& form) override {
        form.cancelled = false;
        form.visible = true;
        form.load();
        noteformloaded(form);
        if (closerequested()) {
            if (!form.acceptanswer(Answer::cancel())) form.cancelled = true;
            form.visible = false;
            return false;
        }
        follow();
        std::exception_ptr failure;
        {
            FormDialog dialog(form, failure);
            dialog.exec();
        }
        form.visible = false;
        if (failure) std::rethrow_exception(failure);
        return !form.cancelled;
    }
    bool attended() const override { return true; }
    bool commandpending() const override { return mainbarclickpending(); }
    // Someone is at the window, so no wait goes unanswered.
    void unanswered(const std::string&) override {}
    // After a tick alone the bars follow within a second (see dispatch).
    bool barsdue() const { return !lasttick_ || !barclock_.isValid() || barclock_.elapsed() >= 1000; }
    InputEvent waitinput() override {
        // What the last event changed shows while the program waits for the next.
        follow(barsdue());
        for (;;) {
            // The windows that stay up have their say while the program waits; the wait ends
            // as a tick would end it, so the program sees what their handlers did.
            if (runformevents()) {
                InputEvent t;
                t.kind = InputEvent::Kind::Tick;
                return t;
            }
            if (!queue_.empty() || closerequested()) return next();
            // A menu command hands the program one tick, so a wait that gives way to it can;
            // any other wait goes on waiting.
            if (!mainbarclickpending()) gaveway_ = false;
            else if (!gaveway_) {
                gaveway_ = true;
                InputEvent t;
                t.kind = InputEvent::Kind::Tick;
                return t;
            }
            // Blocks until the window system or the clock has something: the form with a
            // time limit returns at once when nothing is pending, and would spin.
            application->processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    InputEvent pollinput() override {
        follow(barsdue());
        application->processEvents();
        if (queue_.empty()) return InputEvent{};
        return next();
    }
    // Runs window events, input included, at most every 10 ms; events for the drawing window
    // go to its handler here, outside the toolkit's own handlers.
    void pumpevents() override {
        // Long loops call this for every step: the clock is read every 16th call only.
        if (++pumpcalls_ & 15) return;
        if (pumpclock_.elapsed() < 10) return;
        pumpclock_.restart();
        application->processEvents();
        // The bars follow the events the pump took, or within a second of the loop's changes.
        dispatch(false);
    }
    // `ran`: a command ran before, so the bars may have changed.
    void dispatch(bool ran = true) {
        bool input = ran;
        while (!queue_.empty()) {
            InputEvent e = next();
            input = input || e.kind != InputEvent::Kind::Tick;
            if (inputhandler_) inputhandler_(e);
        }
        // The clock's ticks alone change the drawing window's labels, seldom the bars: those
        // follow within a second, so an idle window costs next to nothing.
        follow(input || !barclock_.isValid() || barclock_.elapsed() >= 1000);
    }
    void showmainform(Form& form) override {
        mainform_ = &form;
        syncmainbar(window_, *toolbar_, form);
    }
    void setcaption(const std::string& c) override {
        caption_ = c;
        window_.setWindowTitle(qs(c));
    }
    std::string caption() const override { return caption_; }
    // A form that stays up: a window of its own over the main window, made once and kept
    // live by the program's waits until the form is hidden or unloaded.
    void showform(Form& form) override {
        form.visible = true;
        FormDialog*& shown = modeless_[&form];
        if (!shown) {
            shown = new FormDialog(form, &window_);
            const QPoint origin = window_.mapToGlobal(QPoint(0, 0));
            shown->move(origin + QPoint(static_cast<int>(std::lround(form.left / twipsperpixel)),
                                        static_cast<int>(std::lround(form.top / twipsperpixel))));
            shown->show();
        }
        shown->copyin();
        shown->raise();
    }
    void hideform(Form& form) override {
        form.visible = false;
        const auto it = modeless_.find(&form);
        if (it == modeless_.end()) return;
        delete it->second;
        modeless_.erase(it);
    }
    std::string clipboardtext() override { return ss(QGuiApplication::clipboard()->text()); }
    void setclipboardtext(const std::string& t) override { QGuiApplication::clipboard()->setText(qs(t)); }
    std::string choosefile(const std::string& title, const std::string& filter, const std::string& folder, bool save,
                           const std::string& proposed) override {
        if (closerequested()) return std::string();
        follow();
        // The save chooser opens on the proposed name inside the folder. It never asks before
        // overwriting: the programs ask that themselves, in their own words, so it is asked once.
        QString start = qs(folder);
        if (save && !proposed.empty()) start = start.isEmpty() ? qs(proposed) : start + "/" + qs(proposed);
        QFileDialog chooser(&window_, qs(title), save ? start : qs(folder), qs(filter));
        chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        chooser.setOption(QFileDialog::DontConfirmOverwrite, true);
        chooser.setViewMode(QFileDialog::Detail);
        showchoosercolumns(chooser);
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::string();
        return ss(chooser.selectedFiles().first());
    }
    std::string choosefolder(const std::string& title, const std::string& folder) override {
        if (closerequested()) return std::string();
        follow();
        return ss(QFileDialog::getExistingDirectory(&window_, qs(title), qs(folder)));
    }
    bool startprogram(const std::vector<std::string>& argv) override {
        if (argv.empty()) return false;
        QStringList args;
        for (std::size_t i = 1; i < argv.size(); ++i) args << qs(argv[i]);
        return QProcess::startDetached(qs(argv[0]), args);
    }
    std::string languagename() const override { return ss(QLocale::languageToString(QLocale().language())); }
    std::string countryname() const override { return ss(QLocale::territoryToString(QLocale().territory())); }
    std::string localcountryname() const override { return ss(QLocale().nativeTerritoryName()); }
    std::string locallanguagename() const override { return ss(QLocale().nativeLanguageName()); }
    std::string specialfolder(int id) const override { return xdgspecialfolder(id); }
    bool opendocument(const std::string& path) override { return xdgopendocument(path); }
    // No printer is driven from the desktop yet: a print produces nothing.
    void printtextline(const std::string&) override {}
    void printendpage() override {}
    bool capturewindows(const std::string& path) override { return window_.grab().save(qs(path), "BMP"); }
    WindowMetrics windowmetrics() const override {
        WindowMetrics m;
        const QScreen* s = QGuiApplication::primaryScreen();
        m.screenwidth = s->geometry().width() * twipsperpixel;
        m.screenheight = s->geometry().height() * twipsperpixel;
        m.workwidth = s->availableGeometry().width() * twipsperpixel;
        m.workheight = s->availableGeometry().height() * twipsperpixel;
        m.drawingwidth = drawing_->width() * twipsperpixel;
        m.drawingheight = drawing_->height() * twipsperpixel;
        m.toolbarheight = toolbar_->isVisible() ? toolbar_->height() * twipsperpixel : 0;
        m.minimised = window_.isMinimized();
        return m;
    }
    void settoolbarvisible(bool visible) override {
        toolbarvisible_ = visible;
        toolbar_->setVisible(visible);
    }
    void setpicture(const QImage& image) {
        drawing_->picture = image;
        drawing_->update();
    }
    void repaint() { drawing_->update(); }
    bool windowopen() const { return !closerequested(); }
    // A fresh window as at start: nothing queued, no close asked for.
    void reset() {
        application->processEvents();
        queue_.clear();
        closerequested_ = false;
        caption_.clear();
        inputhandler_ = nullptr;
        drawingform_ = nullptr;
        drawing_->clearform();
        for (auto& [f, w] : modeless_) delete w;
        modeless_.clear();
        formevents.clear();
    }

private:
    InputEvent next() {
        if (queue_.empty()) {
            InputEvent c;
            c.kind = InputEvent::Kind::Close;
            return c;
        }
        InputEvent e = queue_.front();
        queue_.pop_front();
        if (e.kind == InputEvent::Kind::Close) requestclose();
        lasttick_ = e.kind == InputEvent::Kind::Tick;
        return e;
    }
    std::deque<InputEvent> queue_;
    MainWindow window_;
    DrawingWidget* drawing_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QElapsedTimer pumpclock_;
    QElapsedTimer barclock_;
    bool lasttick_ = false;
    bool gaveway_ = false;
    unsigned pumpcalls_ = 0;
    QTimer ticker_;
    unsigned long painted_ = 0;
    std::map<Form*, FormDialog*> modeless_;
};

// The toolkit's file chooser wide enough for its columns: each of size, type and date as wide
// as what it shows once the folder is read, the names taking the rest.
void showchoosercolumns(QFileDialog& chooser) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    chooser.resize(std::min(area.width() - 40, std::max(chooser.sizeHint().width(), 900)), std::min(area.height() - 80, std::max(chooser.sizeHint().height(), 520)));
    auto* view = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = chooser.findChild<QFileSystemModel*>();
    if (!view || !model) return;
    auto fit = [view] {
        QHeaderView* h = view->header();
        for (int col = 1; col < h->count(); ++col) view->resizeColumnToContents(col);
        int others = 0;
        for (int col = 1; col < h->count(); ++col) others += h->sectionSize(col);
        h->resizeSection(0, std::max(h->sectionSizeHint(0), view->viewport()->width() - others));
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view, fit](const QString&) { QTimer::singleShot(0, view, fit); });
}

// What waits for the program to be idle: the forms' events, then the menu bar's clicks.
bool runidle() {
    if (desktop && desktop->runformevents()) return true;
    return runmainbarclicks();
}

}  // namespace

// ---------------------------------------------------------------- the surface


namespace {
int px(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))); }
}  // namespace

void DesktopCanvas::text(double x, double y, const std::string& s, double angle, double height) {
    ++drawn_;
    if (buffer_.width <= 0 || buffer_.height <= 0 || s.empty()) return;
    QImage image(reinterpret_cast<uchar*>(buffer_.pixels.data()), buffer_.width, buffer_.height, buffer_.width * 4, QImage::Format_RGB32);
    QPainter p(&image);
    QFont f(fixedpitch ? "DejaVu Sans Mono" : "DejaVu Sans");
    if (fixedpitch) f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(std::max(1, px(height)));
    p.setFont(f);
    p.setPen(QColor::fromRgb(static_cast<QRgb>(colour_)));
    if (xor_) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.translate(x, y);
    p.rotate(-angle * 180.0 / M_PI);
    p.drawText(0, 0, qs(s));
}

bool DesktopCanvas::setpicture(const std::string& path) {
    QImage image;
    if (!path.empty() && !image.load(qs(path), "BMP")) return false;
    ++drawn_;
    if (desktop) desktop->setpicture(image);
    return true;
}


void DesktopCanvas::refresh() {
    if (desktop) desktop->repaint();
}

// ---------------------------------------------------------------- installation

namespace {
std::string failure;
}  // namespace

// With CNC_TEXTFIT_REPORT set (the real-window tests set it), every text shown cut short in a
// window is named on the error stream once, with the window's title: a run shows at its end
// whether anything it showed was clipped.
namespace {
void reportclippedtexts() {
    static std::set<std::string> told;
    for (const QWidget* t : QApplication::topLevelWidgets()) {
        if (!t->isVisible()) continue;
        for (const std::string& cut : clippedtexts(t)) {
            const std::string line = ss(t->windowTitle()) + " | " + cut;
            if (told.insert(line).second) std::fprintf(stderr, "desktop: text cut: %s\n", line.c_str());
        }
    }
}
}  // namespace

bool installdesktop(int& argc, char** argv) {
    if (!application) {
        // The toolkit aborts the process when its display does not answer: the display is
        // tried first and the plugin that reaches one is the one the toolkit gets.
        const std::string chosen = choosedisplay(failure);
        if (chosen.empty()) {
            std::fputs(("desktop: " + failure + "\n").c_str(), stderr);
            return false;
        }
        setenv("QT_QPA_PLATFORM", chosen.c_str(), 1);
        application = new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // The toolkit sets the locale from the environment; numbers stay with the C rules.
        std::setlocale(LC_NUMERIC, "C");
        if (std::getenv("CNC_TEXTFIT_REPORT")) {
            auto* look = new QTimer(application);
            QObject::connect(look, &QTimer::timeout, [] { reportclippedtexts(); });
            look->start(400);
        }
    }
    static DesktopCanvas canvas;
    surface = &canvas;
    // The window lives as long as the process: destroyed at exit it would outlive the
    // toolkit's own state and crash the program's end.
    if (!desktop) desktop = new DesktopUi;
    setui(desktop);
    setdrawingcanvas(&canvas);
    setidlecommands(runidle);
    setprintservice(&desktopprinters());
    return true;
}

void rundesktop() {
    // The window shows what the program left it before it waits for the first event.
    if (desktop) desktop->follow();
    while (desktop && desktop->windowopen()) {
        application->processEvents(QEventLoop::WaitForMoreEvents);
        desktop->dispatch(false);
        // Menu and toolbar commands run here, where the program is idle.
        while (desktop->windowopen() && runidle()) desktop->dispatch();
    }
}

DesktopCanvas& desktopcanvas() { return *surface; }

namespace {

// Every call goes to the drawing surface; texts are drawn there in the fixed-pitch family.
class FixedPitchCanvas : public Canvas {
public:
    void resize(int w, int h) override { on().resize(w, h); }
    void setpen(int colour, int width, int style) override { on().setpen(colour, width, style); }
    void setbackcolour(int colour) override { on().setbackcolour(colour); }
    void setxor(bool x) override { on().setxor(x); }
    void line(double x1, double y1, double x2, double y2) override { on().line(x1, y1, x2, y2); }
    void arc(double xc, double yc, double r, double a1, double sweep) override { on().arc(xc, yc, r, a1, sweep); }
    void point(double x, double y) override { on().point(x, y); }
    void text(double x, double y, const std::string& s, double angle, double height) override {
        DesktopCanvas& c = on();
        c.fixedpitch = true;
        c.text(x, y, s, angle, height);
        c.fixedpitch = false;
    }
    void floodfill(double x, double y, int colour) override { on().floodfill(x, y, colour); }
    void floodborder(double x, double y, int colour, int border) override { on().floodborder(x, y, colour, border); }
    bool setpicture(const std::string& path) override { return on().setpicture(path); }
    void clear() override { on().clear(); }
    void refresh() override { on().refresh(); }
    void printpicture() override { on().printpicture(); }

private:
    DesktopCanvas& on() {
        width_ = surface->width();
        height_ = surface->height();
        return *surface;
    }
};

}  // namespace

Canvas& desktopfixedcanvas() {
    static FixedPitchCanvas canvas;
    return canvas;
}

std::string desktopfailure() { return failure; }

void resetdesktop() {
    if (desktop) desktop->reset();
}

QWidget* desktopformwindow(const Form& form) { return desktop ? desktop->shownform(form) : nullptr; }

}  // namespace cnc
