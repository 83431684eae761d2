#pragma once
// Cmainconn: the process's one database connection, which can list the names of the ordinary
// tables of the database it is connected to. Opening the connection is left to its owner.

#include "cad/Vocabulary.h"

#include "services/DataConnection.h"

#include <string>

class Cmainconn : public trelmo::DataConnection {
public:
    // Made on the first call, destroyed when the process ends.
    static Cmainconn* instance();
    ~Cmainconn();

    // Refills the list with the names of the ordinary tables (views and system tables left out),
    // trimmed, in the order the schema gives them; the number of names. A connection that is not
    // open gives an empty list.
    int GetAllTableName();
    // Whether the list holds exactly this name (letter case counts).
    bool isadotable(const std::string& name) const;

private:
    Cmainconn() = default;

    cad::StringArray m_tableNames;
};
