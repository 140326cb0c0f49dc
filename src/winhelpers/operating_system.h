#pragma once

#include <array>
#include <vector>

#include <QString>

// The system's name, its folders and its running processes.
class OperatingSystem {
public:
    enum Column { kId, kName, kMemory, kExecutable, kCount };

    OperatingSystem();

    bool Windows95() const { return name_ == u"Windows 95"; }
    bool Windows98() const { return name_ == u"Windows 98"; }
    bool WindowsNT() const { return name_ == u"Windows NT"; }
    QString OperatingSystemName() const { return name_; }
    static QString GetSystemPath();
    static QString GetWindowsPath();

    // Fills the table that the members below read.
    void GetTaskList();
    // With 1, every module of a process gets a row.
    void ShowModules(int show) { show_modules_ = show; }

    int GetMaxProcesses() const { return static_cast<int>(processes_.size()); }
    // Rows count from 0. Throws RunError for a cell outside the table.
    QString GetProcessDetail(int row, int column) const;
    bool Search(const QString& name) const;
    int GetProcessId(int row) const { return GetProcessDetail(row, kId).toInt(); }
    QString GetBaseName(int row) const { return GetProcessDetail(row, kName); }
    QString GetMemoryUsage(int row) const { return GetProcessDetail(row, kMemory).trimmed(); }
    QString GetExecutable(int row) const { return GetProcessDetail(row, kExecutable); }
    // Threads on Windows 95 and 98, modules elsewhere.
    QString GetModules(int row) const { return GetProcessDetail(row, kCount); }

private:
    using Row = std::array<QString, kCount + 1>;

    void AddProcessEntry(const QString& id);
    void AddSnapshotEntry(const QString& id);

    QString name_;
    std::vector<Row> processes_;
    int show_modules_ = 0;
};
