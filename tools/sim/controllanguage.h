#pragma once

#include <QString>

class ControlTarget;

// The control socket's language (tools/sim/README.md, "Control commands"): one line in, one
// reply line out, "ok ..." or "error ...".
//   runControl()   looks the line's first word up in the command table (word, the number of
//                  words it takes, handler) and runs that command on target; a word not in
//                  the table, or given with another number of words, is an unknown command.
// "mode" and "fault" check their own words and reply with their usage when they refuse them;
// "fault" keeps a table of its own (word, what follows it, usage, what it arms).
QString runControl(ControlTarget &target, const QString &line);
