#include "platform/desktop/mainbar.h"
#include "platform/desktop/textfit.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/palette.h"

namespace cnc {

namespace {

QString mainbarqs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The actions shown, in the order `ordered` gives the controls they mirror. Controls are
// looked up afresh at every sync: the program's lists may move them in memory.
std::vector<QAction*> shown;
std::string layout;  // what the bar was built from: names, indexes, separators, visibility
std::deque<std::function<void()>> clicks;

bool istop(const Control* c) { return c->kind == ControlKind::Menu && c->container.empty(); }

// Top menus, then the items of each shown top menu, then the toolbar's buttons.
std::vector<Control*> ordered(const std::vector<Control*>& controls) {
    std::vector<Control*> out;
    std::vector<std::string> tops;
    for (Control* c : controls)
        if (istop(c) && dynamic_cast<MenuControl*>(c)) {
            out.push_back(c);
            tops.push_back(c->name + std::to_string(c->index));
        }
    for (Control* c : controls)
        if (!istop(c) && dynamic_cast<MenuControl*>(c))
            for (const std::string& t : tops)
                if (c->container == t) out.push_back(c);
    for (Control* c : controls)
        if (dynamic_cast<ToolButton*>(c)) out.push_back(c);
    return out;
}

bool isseparator(const Control& c) {
    if (const auto* b = dynamic_cast<const ToolButton*>(&c)) return b->separator;
    if (const auto* m = dynamic_cast<const MenuControl*>(&c)) return !istop(&c) && m->caption == "-";
    return false;
}

std::string layoutof(const std::vector<Control*>& controls) {
    std::string s;
    for (const Control* c : controls) {
        s += c->name + ":" + std::to_string(c->index) + (isseparator(*c) ? "-" : "");
        // A button whose picture came or went is built again, so it shows its key instead.
        if (auto* b = dynamic_cast<const ToolButton*>(c)) s += b->picture ? "p" : "k";
        s += ";";
    }
    return s;
}

void copystate(Control& c, QAction* a, bool visible) {
    a->setEnabled(c.enabled);
    a->setVisible(visible);
    if (auto* m = dynamic_cast<MenuControl*>(&c)) {
        if (!isseparator(c)) a->setText(mainbarqs(m->caption));
        a->setCheckable(m->checked);
        a->setChecked(m->checked);
    } else if (auto* b = dynamic_cast<ToolButton*>(&c)) {
        a->setToolTip(mainbarqs(b->tooltip));
    }
}

void rebuild(QMainWindow& window, QToolBar& toolbar, const std::vector<Control*>& controls) {
    shown.clear();
    QMenuBar* bar = window.menuBar();
    bar->clear();
    toolbar.clear();
    std::vector<std::pair<std::string, QMenu*>> tops;
    for (Control* c : controls) {
        std::function<void()> onclick = c->onclick;
        auto queue = [onclick] {
            if (onclick) clicks.push_back(onclick);
        };
        if (istop(c)) {
            QMenu* menu = bar->addMenu(mainbarqs(static_cast<MenuControl*>(c)->caption));
            tops.push_back({c->name + std::to_string(c->index), menu});
            shown.push_back(menu->menuAction());
        } else if (auto* m = dynamic_cast<MenuControl*>(c)) {
            QMenu* menu = nullptr;
            for (auto& [name, q] : tops)
                if (name == m->container) menu = q;
            // Only a caption of "-" alone is a separator line: "-Control Points" is an item.
            QAction* a = isseparator(*m) ? menu->addSeparator() : menu->addAction(mainbarqs(m->caption));
            QObject::connect(a, &QAction::triggered, queue);
            shown.push_back(a);
        } else if (auto* b = dynamic_cast<ToolButton*>(c)) {
            QAction* a = b->separator ? toolbar.addSeparator()
                         : b->picture ? toolbar.addAction(QIcon(QPixmap(b->picture)), mainbarqs(b->key))
                                      : toolbar.addAction(mainbarqs(b->key));
            if (!b->separator) QObject::connect(a, &QAction::triggered, queue);
            shown.push_back(a);
        }
    }
}

// Palette colours of a picture box as the drawing window's labels take them: 0-15, -1 none.
void colourbox(const LabelControl& l, QWidget& w) {
    QPalette p = w.palette();
    const bool back = l.backcolour >= 0 && l.backcolour < 16;
    if (back) p.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(palettergb[l.backcolour])));
    // Without a text colour of its own, black or white as reads on its ground.
    if (l.forecolour >= 0 && l.forecolour < 16) p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(palettergb[l.forecolour])));
    else if (back) p.setColor(QPalette::WindowText, readableon(palettergb[l.backcolour]));
    // A box the program disables only stops taking clicks; it reads as it did.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    w.setAutoFillBackground(back);
    if (w.palette() != p) w.setPalette(p);
}

// The main form's picture boxes (the kerf indicator) lie on the toolbar at their places: the
// box's picture, then what the controls it holds show, in its colours and font.
void syncboxes(QToolBar& toolbar, const std::vector<Control*>& controls) {
    constexpr double twipsperpixel = 15;
    for (Control* c : controls) {
        auto* l = dynamic_cast<LabelControl*>(c);
        if (!l || c->kind != ControlKind::Picture || !c->container.empty() || c->left < 0) continue;
        const QString name = mainbarqs(c->name);
        auto* box = toolbar.findChild<QFrame*>(name, Qt::FindDirectChildrenOnly);
        if (!box) {
            box = new QFrame(&toolbar);
            box->setObjectName(name);
            // Its own colours, not the toolbar's button colours it would take on.
            box->setBackgroundRole(QPalette::Window);
            box->setForegroundRole(QPalette::WindowText);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(2, 0, 4, 0);
            row->setSpacing(4);
            auto* picture = new QLabel(box);
            picture->setObjectName(name + ".picture");
            row->addWidget(picture);
            for (Control* held : controls)
                if (held->container == c->name) {
                    auto* text = new QLabel(box);
                    text->setObjectName(mainbarqs(held->name));
                    // Narrower than its text when the box is: its font is then fitted to it.
                    text->setMinimumWidth(1);
                    row->addWidget(text);
                }
            row->addStretch();
        }
        if (box->isHidden() == c->visible) box->setVisible(c->visible);
        if (!c->visible) continue;
        QFont font = box->font();
        if (font.underline() != c->underline) {
            font.setUnderline(c->underline);
            box->setFont(font);
        }
        colourbox(*l, *box);
        if (box->toolTip() != mainbarqs(c->tooltip)) box->setToolTip(mainbarqs(c->tooltip));
        if (box->isEnabled() != c->enabled) box->setEnabled(c->enabled);
        auto* picture = box->findChild<QLabel*>(name + ".picture");
        const auto key = static_cast<qulonglong>(reinterpret_cast<quintptr>(l->picture));
        if (picture->property("pixelmap").toULongLong() != key) {
            picture->setProperty("pixelmap", key);
            picture->setPixmap(l->picture ? QPixmap(l->picture) : QPixmap());
        }
        picture->setVisible(l->picture != nullptr);
        for (Control* held : controls) {
            if (held->container != c->name) continue;
            auto* text = box->findChild<QLabel*>(mainbarqs(held->name));
            if (!text) continue;
            QString shows;
            if (auto* t = dynamic_cast<TextControl*>(held)) shows = mainbarqs(t->text);
            else if (auto* h = dynamic_cast<LabelControl*>(held)) shows = mainbarqs(h->caption);
            if (text->text() != shows) text->setText(shows);
            if (text->isHidden() == held->visible) text->setVisible(held->visible);
        }
        const int wide = std::max(1, static_cast<int>(std::lround(c->width / twipsperpixel)));
        const int high = std::max(1, static_cast<int>(std::lround(c->height / twipsperpixel)));
        // Kept on the toolbar, and in its middle where the toolbar is higher than the box.
        const int x = std::clamp(static_cast<int>(std::lround(c->left / twipsperpixel)), 0, std::max(0, toolbar.width() - wide));
        const int y = static_cast<int>(std::lround(c->top / twipsperpixel)) + std::max(0, (toolbar.height() - high) / 2);
        const QRect place(x, y, wide, high);
        if (box->geometry() != place) {
            box->setGeometry(place);
            box->raise();
        }
        // The texts it holds fit the room its picture leaves them.
        box->layout()->activate();
        for (QLabel* text : box->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) fitwidgettext(text);
    }
}

}  // namespace

void syncmainbar(QMainWindow& window, QToolBar& toolbar, Form& form) {
    const std::vector<Control*> all = form.controls();
    const std::vector<Control*> controls = ordered(all);
    const std::string now = layoutof(controls);
    if (now != layout || shown.size() != controls.size()) {
        layout = now;
        rebuild(window, toolbar, controls);
    }
    // A run of separators on the toolbar shows as one gap.
    bool aftergap = false;
    for (std::size_t i = 0; i < controls.size() && i < shown.size(); ++i) {
        bool visible = controls[i]->visible;
        if (const auto* b = dynamic_cast<const ToolButton*>(controls[i]); b && visible) {
            if (b->separator && aftergap) visible = false;
            aftergap = b->separator;
        }
        copystate(*controls[i], shown[i], visible);
    }
    syncboxes(toolbar, all);
}

bool mainbarclickpending() { return !clicks.empty(); }

bool runmainbarclicks() {
    if (clicks.empty()) return false;
    const std::function<void()> next = clicks.front();
    clicks.pop_front();
    next();
    return true;
}

}  // namespace cnc
