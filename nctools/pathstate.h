#pragma once
// The path parameters kept aside while a plot changes them.

namespace cnc {

void savepathstate();  // the current path parameters become the saved path state

}  // namespace cnc
