// A look source that reaches up into the windows: the build's layer check must refuse it.
#include "ui/look/colours.h"
#include "ui/windows/form1.h"
