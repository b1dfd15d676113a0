#pragma once
// The service request package: the program's data files, the job and a picture of the
// screen, handed to the service e-mail library.

namespace cnc {

// Loads the service library from the program folder and runs one request with it.
void servicebundle();

}  // namespace cnc
