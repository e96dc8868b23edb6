// Stand-in for QuillonDll.dll: the English texts of the messages the
// converter asks for.
#include "host/standins/standin.h"

extern "C" const char* GetQuillonStringEx(int number) {
  switch (number) {
    case 1133:
      return "The databank knows component <%s> as <%s>.\n"
             "Use <%s> as the ID of component <%s>?";
    case 1134:
      return "Databank component name";
    default:
      return "";
  }
}
