// LEAST FORM of the part explode of the Blocks menu, until it is built: nothing is written.
namespace cnc {

void explodeparts() {}

}  // namespace cnc
