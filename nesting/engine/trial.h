#pragma once
// A trial placement as a value: the rest of the program says which part stands where, and the
// engine takes it into its own trial registers (and the position transform) itself.

#include <array>
#include <cstdint>

namespace cnc {

struct trial {
    int16_t part = 0;    // cut-list part
    float x = 0, y = 0;  // nest position of the part's reference point, mm
    float angle = 0;     // radians, counter-clockwise
    int16_t flip = 0;    // 1 mirrored left-right, 2 up-down, 3 both (after the rotation)
    bool operator==(const trial&) const = default;
};

// A trial with the box last measured there and the current part, to be put back whole.
struct heldtrial {
    trial at;
    std::array<float, 4> extents{};
    int16_t current = 0;
    bool operator==(const heldtrial&) const = default;
};

trial currenttrial();               // the trial registers as they stand
trial placementtrial(int16_t k);    // placement k of the working plate; the current trial when out of range
trial storedtrial(int16_t p, float angle);  // part p at its own reference point, unmirrored

// Trial registers from t and the position transform for its angle; current also makes t's part
// the current part.
void settrial(const trial& t);
void setcurrenttrial(const trial& t);
// The trial part slid to (x, y) or by (dx, dy): angle, mirroring and transform stay.
void movetrial(float x, float y);
void shifttrial(float dx, float dy);
// Position and angle registers only: the placing that follows makes the transform.
void puttrial(float x, float y, float angle);
// The trial part mirrored by flip (0 none), where it stands.
void mirrortrial(int16_t flip);
// The trial part turned to angle (and mirrored by flip), the transform made for it.
void turntrial(float angle);
void turntrial(float angle, int16_t flip);

// t placed as it stands, its part the current part; placepart(notest) says how it went.
void placetrial(const trial& t, int16_t notest);

// The trial part placed where it fits (within an irregular plate's outline too), counted off
// the copies left; statusflag as placepart leaves it.
void placefittingcopy();

// Part p becomes the current part and the trial part, at the trial placement as it stands.
void workon(int16_t p);
// Part p becomes the current part (the one the part routines work on); the trial stays.
void selectpart(int16_t p);
// Part p becomes the trial part (the one drawn or transformed next), where the trial stands.
void settrialpart(int16_t p);
// The copies the run (or an array) may still place of the current part.
void allowcopies(int16_t n);

// The box of the trial part as just drawn (xmin, ymin, xmax, ymax); an empty box (a part of
// texts only) leaves the reference point.
void settrialbox(const float box[4]);

// ---------------------------------------------------------------- the part store's count
// One more part in the store, made the current part; false at `limit` parts (nothing changed).
bool addpartrow(int16_t limit);
void droplastpart();               // the newest part taken off the count again
void keepstoredparts(int16_t n);   // the store cut back (or set) to n parts
void openpartrow(int16_t p);       // parts 1..p in the store, p (being read) the current part

heldtrial holdtrial();
// The registers exactly as held (the current part too when withpart); the transform is left as
// it is.
void restoretrial(const heldtrial& h, bool withpart = false);
void restoretrial(const trial& t);

// Point at (part coordinates of part) at the trial placement, mirrored by the trial flip; the
// part becomes the trial part. The transform is the one in force.
struct vector2;
vector2 trialpoint(int16_t part, vector2 at);

// Placement k drawn, measured or tested: the trial registers (part and current part too) from
// it, the transform for its angle. False when k is no placement.
bool loadplacementtrial(int16_t k);

// The current placement takes the trial placement: its record (changepartlimits), then its
// entities moved there; its part becomes the current part.
void settleplacement();

// The fit test in its collision count mode for the trial part as the current part: the
// current placement is left out and every entity of it that meets another placement or the
// plate is marked. The current part and the mode are put back.
void countcollisions();

}  // namespace cnc
