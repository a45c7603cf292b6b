#pragma once
// Gives the report's item kinds their windows: text, image, table and page header (one explicit
// start-up call; tests register what they need themselves).

void RegisterReportItemViews();
