#pragma once
// The opportunity pass of the cutting-path steps, run when the step before answered yes.

namespace cnc {

// With answerflag set: the edge line, the strong sides, the opportunities between the parts and,
// when any were found, their order, bridges and leads. A failed search only clears statusflag.
void opportunitypass();

}  // namespace cnc
