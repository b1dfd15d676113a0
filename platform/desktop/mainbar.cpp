#include "platform/desktop/mainbar.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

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

void copystate(Control& c, QAction* a) {
    a->setEnabled(c.enabled);
    a->setVisible(c.visible);
    if (auto* m = dynamic_cast<MenuControl*>(&c)) {
        if (!isseparator(c)) a->setText(qs(m->caption));
        a->setCheckable(m->checked);
        a->setChecked(m->checked);
    } else if (auto* b = dynamic_cast<ToolButton*>(&c)) {
        a->setToolTip(qs(b->tooltip));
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
            QMenu* menu = bar->addMenu(qs(static_cast<MenuControl*>(c)->caption));
            tops.push_back({c->name + std::to_string(c->index), menu});
            shown.push_back(menu->menuAction());
        } else if (auto* m = dynamic_cast<MenuControl*>(c)) {
            QMenu* menu = nullptr;
            for (auto& [name, q] : tops)
                if (name == m->container) menu = q;
            // Only a caption of "-" alone is a separator line: "-Control Points" is an item.
            QAction* a = isseparator(*m) ? menu->addSeparator() : menu->addAction(qs(m->caption));
            QObject::connect(a, &QAction::triggered, queue);
            shown.push_back(a);
        } else if (auto* b = dynamic_cast<ToolButton*>(c)) {
            QAction* a = b->separator ? toolbar.addSeparator()
                         : b->picture ? toolbar.addAction(QIcon(QPixmap(b->picture)), qs(b->key))
                                      : toolbar.addAction(qs(b->key));
            if (!b->separator) QObject::connect(a, &QAction::triggered, queue);
            shown.push_back(a);
        }
    }
}

}  // namespace

void syncmainbar(QMainWindow& window, QToolBar& toolbar, Form& form) {
    const std::vector<Control*> controls = ordered(form.controls());
    const std::string now = layoutof(controls);
    if (now != layout || shown.size() != controls.size()) {
        layout = now;
        rebuild(window, toolbar, controls);
    }
    for (std::size_t i = 0; i < controls.size() && i < shown.size(); ++i) copystate(*controls[i], shown[i]);
}

bool runmainbarclicks() {
    if (clicks.empty()) return false;
    const std::function<void()> next = clicks.front();
    clicks.pop_front();
    next();
    return true;
}

}  // namespace cnc
