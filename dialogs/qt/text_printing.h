#pragma once
// Prints a job as plain text: the title and a page number at the head of every page, then the
// lines in a fixed font, tabs every eight columns, a line too long for the page folded onto
// the next. Answers the number of pages printed; 0 when the printer could not start.
#include <QPrinter>

#include "dialogs/print_job.h"

namespace vorn {

int PrintTextJob(QPrinter& printer, const PrintJob& job);

}  // namespace vorn
