#pragma once
// CSysVar: reads and sets the host's system variables by name with a typed interface, and, as an
// object, sets a variable for a while and gives it its old value back when released or destroyed.

#include "cad/Vocabulary.h"

#include <string>

class CSysVar {
public:
    // Each constructor reads the variable's value, then hands the host the new one. When either
    // step fails the object holds no name and restores nothing. With a non-zero restore flag the
    // destructor gives the variable its old value back.
    CSysVar(const std::string& name, const std::string& value, int restore);
    // The chain is handed over unchanged and stays the caller's.
    CSysVar(const std::string& name, const cad::ResBuf* value, int restore);
    CSysVar(const std::string& name, int value, int restore);
    CSysVar(const std::string& name, double value, int restore);
    // Handed over as a 2-D point (RTPOINT), unlike SetVar.
    CSysVar(const std::string& name, double x, double y, double z, int restore);
    CSysVar(const std::string& name, const geom::Point3d& value, int restore);
    CSysVar(const CSysVar& other);
    CSysVar& operator=(const CSysVar& other);
    virtual ~CSysVar();

    // Gives the variable its old value back now, whatever the restore flag; 1 and the flag cleared
    // when the host accepts it, else 0 (also for an object whose change did not happen).
    int Release();

    // Getters: 1 when the variable is read and has the type the form asks for, else 0 with the
    // output unchanged. Get and GetVar are the same.
    // Any type, into the caller's node (null gives 0).
    static int Get(const std::string& name, cad::ResBuf*& value);
    // A 16-bit integer only.
    static int Get(const std::string& name, int& value);
    static int Get(const std::string& name, double& value);
    // A 2-D or 3-D point.
    static int Get(const std::string& name, double& x, double& y, double& z);
    static int Get(const std::string& name, geom::Point3d& value);
    static int Get(const std::string& name, std::string& value);
    static int GetVar(const std::string& name, cad::ResBuf*& value);
    static int GetVar(const std::string& name, int& value);
    static int GetVar(const std::string& name, double& value);
    static int GetVar(const std::string& name, double& x, double& y, double& z);
    static int GetVar(const std::string& name, geom::Point3d& value);
    static int GetVar(const std::string& name, std::string& value);

    // Setters: 1 when the host accepts the value, else 0.
    // The caller's node as it is.
    static int SetVar(const std::string& name, cad::ResBuf*& value);
    // As a 16-bit integer.
    static int SetVar(const std::string& name, int value);
    static int SetVar(const std::string& name, double value);
    // As a 3-D point.
    static int SetVar(const std::string& name, double x, double y, double z);
    static int SetVar(const std::string& name, const geom::Point3d& value);
    static int SetVar(const std::string& name, const std::string& value);

private:
    // Steps shared by the constructors: save the current value, then hand over the new one.
    void Change(const std::string& name, const cad::ResBuf* value);

    int m_restore;
    std::string m_name;
    cad::ResBufPtr m_saved;
};
