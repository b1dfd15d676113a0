#pragma once
// Calls from the drawing database up into the subsystems above it: messages and questions,
// the drawing window, the menus, path measuring, and the registers those subsystems own that
// the entity routines read or set. The upper subsystems fill the table at start-up
// (`connectcorehooks`); unconnected, messages show nothing, questions answer cancel and the
// registers are spare cells, so the geometry runs on its own.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/angles.h"

namespace cnc {

// One path's share of the drawing totals.
struct pathmeasures {
    int cls = 0;              // process class of the path
    float marklength = 0;
    float area = 0;           // signed
    float cutlength = 0;
    float momentx = 0;
    float momenty = 0;
    float textlength = 0;
};

namespace hookdefaults {
// The spare cells of an unconnected table, one per register: members of the core state, so
// that a reset of the run's state clears them with the rest.
struct cells {
    std::array<std::string, 2> texts{};
    double real = 0;
    float single = 0;
    matrix2 matrix{};
    std::array<int16_t, 21> numbers{};
    bool operator==(const cells&) const = default;
};
cells& sparecells();
template <class T, int N>
T& spare() {
    cells& c = sparecells();
    if constexpr (std::is_same_v<T, std::string>) return std::get<N>(c.texts);
    else if constexpr (std::is_same_v<T, int16_t>) return std::get<N>(c.numbers);
    else {
        static_assert(N == 0);
        if constexpr (std::is_same_v<T, double>) return c.real;
        else if constexpr (std::is_same_v<T, float>) return c.single;
        else return c.matrix;
    }
}
void qn(int16_t ifn);
inline void none() {}
inline void noneof(int16_t) {}
}  // namespace hookdefaults

struct corehooks {
    // ---- interaction
    void (*qn)(int16_t ifn) = hookdefaults::qn;
    void (*analyse)() = hookdefaults::none;
    void (*hideusermsg)() = hookdefaults::none;  // the upper message line emptied and hidden
    void (*menuenable)() = hookdefaults::none;
    void (*menudisable)() = hookdefaults::none;
    void (*allmenuenable)() = hookdefaults::none;
    void (*allmenudisable)() = hookdefaults::none;
    void (*disabletoolbar)() = hookdefaults::none;
    void (*settoolbarstate)() = hookdefaults::none;
    void (*settoolbardraw)() = hookdefaults::none;
    std::string& (*strreg2)() = hookdefaults::spare<std::string, 0>;
    std::string& (*delimiter)() = hookdefaults::spare<std::string, 1>;
    double& (*realreg2)() = hookdefaults::spare<double, 0>;
    int16_t& (*defaultanswer)() = hookdefaults::spare<int16_t, 0>;
    int16_t& (*choicereg)() = hookdefaults::spare<int16_t, 1>;
    int16_t& (*plainnumber)() = hookdefaults::spare<int16_t, 2>;
    int16_t& (*msgboxmode)() = hookdefaults::spare<int16_t, 3>;
    int16_t& (*listlines)() = hookdefaults::spare<int16_t, 4>;
    int16_t (*previewbusy)() = [] { return int16_t{0}; };

    // ---- drawing window
    void (*gio)(int16_t code) = hookdefaults::noneof;
    void (*giorun)() = hookdefaults::none;  // the request already in the dispatcher's code
    void (*entitynum)() = hookdefaults::none;
    void (*listblocks)() = hookdefaults::none;
    void (*plotent)() = hookdefaults::none;
    void (*plotent2)() = hookdefaults::none;
    void (*plothilite)() = hookdefaults::none;
    void (*setlayerpen)() = hookdefaults::none;
    void (*setpencolour)() = hookdefaults::none;
    void (*setcurrentpen)(int16_t colour) = hookdefaults::noneof;
    int16_t (*currentpen)() = [] { return int16_t{0}; };
    int16_t& (*keycode)() = hookdefaults::spare<int16_t, 10>;
    int16_t& (*clickbutton)() = hookdefaults::spare<int16_t, 11>;
    int16_t& (*boxrequested)() = hookdefaults::spare<int16_t, 12>;
    int16_t (*reseqrequest)() = [] { return int16_t{0}; };
    int16_t& (*linestyle)() = hookdefaults::spare<int16_t, 13>;
    int16_t& (*rubberkind)() = hookdefaults::spare<int16_t, 14>;
    int16_t (*printrun)() = [] { return int16_t{0}; };
    void (*keeppicture)() = hookdefaults::none;  // the drawing area keeps its picture again
    // The drawing program's own step of every fresh plot set-up: its chain file is emptied.
    void (*freshplotcad)() = hookdefaults::none;

    // ---- paths, files, nesting and settings
    void (*identifypaths)() = hookdefaults::none;
    void (*findpaths)() = hookdefaults::none;
    void (*setpartsize)() = hookdefaults::none;
    void (*arcangles)() = hookdefaults::none;
    void (*clearpathmarks)() = hookdefaults::none;
    void (*resetarcfit)() = hookdefaults::none;
    void (*addtextentity)() = hookdefaults::none;
    // Measures path `path` for the drawing totals; false when it has no first entity.
    bool (*pathtotals)(int16_t path, pathmeasures& m) = [](int16_t, pathmeasures&) { return false; };
    // Opens (true) or closes a pass over the paths that changes no path's members: the paths
    // step then finds each path's first member without a scan of the table.
    void (*pathpass)(bool open) = [](bool) {};
    bool (*layerchains)() = [] { return false; };  // the control chains across layers
    int16_t& (*movekind)() = hookdefaults::spare<int16_t, 20>;
    float (*dxfscale)() = [] { return 1.0f; };
    int16_t (*nesteditstate)() = [] { return int16_t{0}; };
    float& (*partspacing)() = hookdefaults::spare<float, 0>;
    const matrix2& (*nestmatrix)() = []() -> const matrix2& { return hookdefaults::spare<matrix2, 0>(); };
    float (*unitfactor)() = [] { return 1.0f; };
    float (*maxarcradius)() = [] { return 999000.0f; };
    int16_t (*pencolour)(int k) = [](int k) { return static_cast<int16_t>(k); };
};

// The table; kept across program resets, which reset registers, not connections.
corehooks& hooks();

}  // namespace cnc
