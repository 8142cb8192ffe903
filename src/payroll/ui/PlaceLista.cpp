// PokazPlaceLista is defined with the window it shows, in frmPlaceLista.cpp.
#include "payroll/ui/PlaceLista.h"
