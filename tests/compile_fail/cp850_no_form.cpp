// Must not compile: the euro sign has no code-page-850 form.
#include "platform/cp850.h"
const char* text = "5 €"_cp;
