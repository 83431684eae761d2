# Selection sets and the move jig.
target_sources(Trelmo PRIVATE
    FSsget.cpp
    FSsgetPicks.cpp
    PubCom.cpp
    CDrag.cpp
    COneDragMove.cpp
)
