/*
 * Builds the connection string for play.mdb in the program folder. The path passes through
 * ConnectionStringValue before it sits between the fixed prefix and the option list.
 */
#include "PlayListConnection.h"

#include "ConnectionString.h"

QString PlayListConnectionString(const QString& programFolder)
{
    // Every option after the path is fixed text; only the Data Source value changes with the
    // folder.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=")
           + ConnectionStringValue(programFolder + QStringLiteral("\\play.mdb"))
           + QStringLiteral(
               ";Mode=Share Deny None;Extended Properties=;Persist Security Info=False;"
               "Jet OLEDB:System database=;Jet OLEDB:Registry Path=;Jet OLEDB:Database Password=;"
               "Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;"
               "Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;"
               "Jet OLEDB:New Database Password=;Jet OLEDB:Create System Database=False;"
               "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
               "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}
