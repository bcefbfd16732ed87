// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the engine's UTF-8 std::string and Qt's QString.
#pragma once

#include <QString>
#include <string>

namespace ui {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& q) { return q.toStdString(); }

} // namespace ui
