#pragma once
// Hands the report command to vintaro-tool-report (see ReportLauncher.cpp).

// The executable that makes the printed reports, beside vintaro-tool.
inline constexpr const char* ReportToolName = "vintaro-tool-report";

// Replaces this process by the report tool with the same arguments; returns only on failure
// (reported), with the exit status to use.
int RunReportTool(char** argv);
