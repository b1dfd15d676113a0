#include <map>
#include <string>

#include "platform/form.h"

namespace cnc {

namespace {
// Kept for the whole run: forms that live until the end of the program leave it as they go.
std::map<std::string, Form*>& loaded() {
    static auto* forms = new std::map<std::string, Form*>;
    return *forms;
}
}  // namespace

void noteformloaded(Form& form) {
    if (!form.formname.empty()) loaded()[form.formname] = &form;
}

void forgetform(const Form* form) {
    auto& forms = loaded();
    for (auto it = forms.begin(); it != forms.end();) {
        if (it->second == form) it = forms.erase(it);
        else ++it;
    }
}

Form* loadedform(const std::string& name) {
    const auto it = loaded().find(name);
    return it == loaded().end() ? nullptr : it->second;
}

bool unloadform(const std::string& name) {
    const auto it = loaded().find(name);
    if (it == loaded().end()) return false;
    Form* form = it->second;
    loaded().erase(it);
    form->unload();
    return true;
}

}  // namespace cnc
