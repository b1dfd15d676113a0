namespace cnc {
// Placeholder until the drawing record registers exist.
void resetdrawingregisters() {}
}  // namespace cnc
