#pragma once
// File dialog filters: the program writes "description|pattern|description|pattern" pairs,
// Qt wants "description (patterns);;...".

#include <QString>

namespace kvd::ui {

// Each pair becomes "description (patterns)": patterns split at ";", "*.*" (every file)
// becomes "*", and a description that already ends in parentheses has them replaced. A last
// description without a pattern is kept with "*".
QString QtFileFilter(const QString& pairs);

} // namespace kvd::ui
