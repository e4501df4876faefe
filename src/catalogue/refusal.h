#pragma once
// What a request is refused for: its kind, the option or field it is about, and the message.
// Front-ends act on the kind and the subject (an exit status, an exception class, the field
// marked on the page), never on the message's text, which they only show.

#include <string>

namespace kestrel {

enum class RefusalKind {
  UnknownOption,   ///< no option of that name
  BadValue,        ///< a value outside the option's range or choices, or of the wrong form
  DoesNotApply,    ///< an option that would change nothing here
  BadDesignation,  ///< a designation none of the forms reads, or whose section cannot be made
  FileProblem,     ///< a file read for the request cannot be read or used
  FieldTooNarrow,  ///< the format's fixed fields cannot hold the section
  OutOfMemory,     ///< not enough memory: no fault of the request
};

struct Refusal {
  RefusalKind kind = RefusalKind::BadValue;
  /// The long name of the option it is about, "designation", or "" for none in particular.
  std::string subject;
  std::string message;
};

}  // namespace kestrel
