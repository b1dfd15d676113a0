#include "platform/canvas.h"

namespace cnc {

namespace {

// The surface until one is installed: it keeps its size and draws nothing.
class BlankCanvas : public Canvas {
public:
    void resize(int w, int h) override {
        width_ = w;
        height_ = h;
    }
    void setpen(int, int, int) override {}
    void setbackcolour(int) override {}
    void setxor(bool) override {}
    void line(double, double, double, double) override {}
    void arc(double, double, double, double, double) override {}
    void point(double, double) override {}
    void text(double, double, const std::string&, double, double) override {}
    void floodfill(double, double, int) override {}
    void floodborder(double, double, int, int) override {}
    bool setpicture(const std::string&) override { return true; }
    void clear() override {}
    void refresh() override {}
    void printpicture() override {}
};

BlankCanvas defaultcanvas;
Canvas* currentcanvas = &defaultcanvas;
unsigned generation = 0;
}  // namespace

Canvas& drawingcanvas() { return *currentcanvas; }
void setdrawingcanvas(Canvas* implementation) {
    currentcanvas = implementation ? implementation : &defaultcanvas;
    ++generation;
}
unsigned drawingcanvasgeneration() { return generation; }

}  // namespace cnc
