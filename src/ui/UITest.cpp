#include "ui/UITest.h"

// Everything UITest does is UIBase's; the file pair keeps the class where a reader looks for it.
