#include "engine/tablerows.h"

namespace engine {

std::vector<std::string> TableRowHeadings(const RowTextOptions&) { return {}; }
std::string TableRowColumnLine(const RowTextOptions&) { return {}; }
std::vector<std::string> TableRowCells(const TableRow&, const RowTextOptions&) { return {}; }
std::string JoinCells(const std::vector<std::string>&) { return {}; }
std::vector<TableRow> SiacciTableRows(const State&, const Wind&) { return {}; }

} // namespace engine
