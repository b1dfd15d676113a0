// LEAST FORM of the NC program header keywords until the NC tools build them: readncheader
// reads no keyword (it only notes that a header line was offered); cleanheadercomment cuts
// the line in `qntext` to the text between its first opening bracket ("(" or "{") and the
// matching closing one. No JOB, MATERIAL, PLATE ... values, no control-file question.
#include "core/registers.h"
#include "nctools/nctools.h"
#include "core/corestate.h"

namespace cnc {

void readncheader() {}

void cleanheadercomment() {
    std::size_t open = core.qntext.find_first_of("({");
    if (open == std::string::npos) return;
    char close = core.qntext[open] == '(' ? ')' : '}';
    std::size_t end = core.qntext.find(close, open + 1);
    core.qntext = core.qntext.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
}

}  // namespace cnc
