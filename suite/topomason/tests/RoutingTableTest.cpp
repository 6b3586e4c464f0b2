/*
 * Checks how RoutingTable saves itself to a tab-separated text file and loads it again, with real
 * files in a temporary folder. Loading goes by the header line, keeps the rows it can read and
 * returns false if something was wrong, so the tests look at the return value and the entry count
 * separately.
 */
#include "topomason/RoutingTable.h"
#include "testsupport/Routes.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::TempFolder;

TEST(RoutingTableTest, WrittenTableReadsBackWithCrLfLines) {
    TempFolder dir;
    RoutingTable table("R1");
    table.AddEntry(route("10.0.0.0", 24, "0.0.0.0", "Gi0/0", 0, 0, ZT_RA_CONNECTED));
    RoutingTableEntry ospf = route("10.1.0.0", 16, "10.0.0.2", "Gi0/0", 110, 20);
    // Flag 1 on an OSPF route is written as "OSPF IA" and must come back as ZT_RA_OSPF with flag
    // 1.
    ospf.flag = 1;
    ospf.nextHopName = "R2";
    table.AddEntry(ospf);
    const std::string path = dir.File("R1$");
    ASSERT_TRUE(table.WriteRTData(path));
    // An empty NextHop still keeps its column, so the first row ends in a tab before CR LF.
    EXPECT_EQ(dir.Read("R1$"), "ALG\tDestIP\tMask\tAdminDist\tMetric\tForward\tNextHopIP\tNextHop\r\n"
                               "Connected\t10.0.0.0\t255.255.255.0\t0\t0\tGi0/0\t0.0.0.0\t\r\n"
                               "OSPF IA\t10.1.0.0\t255.255.0.0\t110\t20\tGi0/0\t10.0.0.2\tR2\r\n");

    RoutingTable back("R1");
    ASSERT_TRUE(back.ReadRTData(path));
    ASSERT_EQ(back.GetRTEntryCount(), 2u);
    const RoutingTableEntry& e = *back.GetRTEntryByIndex(1);
    EXPECT_EQ(e.destIp.textForm(), "10.1.0.0");
    EXPECT_EQ(IpAddress::getMaskLength(e.mask), 16);
    EXPECT_EQ(e.nextHopIp.textForm(), "10.0.0.2");
    EXPECT_EQ(e.interfaceName, "Gi0/0");
    EXPECT_EQ(e.adminDist, 110);
    EXPECT_EQ(e.metric, 20u);
    EXPECT_EQ(e.algorithm, ZT_RA_OSPF);
    EXPECT_EQ(e.flag, 1);
    EXPECT_EQ(e.nextHopName, "R2");
    EXPECT_EQ(back.GetRTEntryByIndex(2), nullptr);
}

TEST(RoutingTableTest, ReadsColumnsByHeaderAndSkipsDamagedRows) {
    TempFolder dir;
    // The columns stand in another order than WriteRTData uses, and lines end in a bare LF. The
    // second row is too short and the third names an unknown algorithm.
    const std::string path =
        dir.Write("live.txt", "DestIP\tMask\tALG\tAdminDist\tMetric\tForward\tNextHopIP\tNextHop\n"
                              "10.0.0.0\t255.255.255.0\tStatic\t1\t0\tSe0/0\t10.9.9.9\t\n"
                              "10.0.0.0\tgarbage\n"
                              "10.0.1.0\t255.255.255.0\tWeird\t1\t0\tSe0/0\t\t\n"
                              "\n"
                              "10.0.2.0\t255.255.255.0\tRIP\t120\t3\tSe0/1\t\t\n");
    RoutingTable table("R1");
    EXPECT_FALSE(table.ReadRTData(path)); // two rows could not be read
    ASSERT_EQ(table.GetRTEntryCount(), 2u);
    EXPECT_EQ(table.GetRTEntryByIndex(0)->nextHopIp.textForm(), "10.9.9.9");
    // Skipped rows take no index, so the RIP row is entry 1; its empty NextHopIP reads as 0.0.0.0.
    EXPECT_EQ(table.GetRTEntryByIndex(1)->algorithm, ZT_RA_RIP);
    EXPECT_EQ(table.GetRTEntryByIndex(1)->nextHopIp.textForm(), "0.0.0.0");
}

TEST(RoutingTableTest, ForeignOrMissingFileLeavesTableEmpty) {
    TempFolder dir;
    // The second text is given its length because it holds a zero byte, at which a plain C string
    // would end.
    for (const std::string& text :
         {std::string("hostname R1\ninterface Gi0/0\n"), std::string("\x00\x01\xff", 3)}) {
        RoutingTable table("R1");
        EXPECT_FALSE(table.ReadRTData(dir.Write("foreign", text)));
        EXPECT_EQ(table.GetRTEntryCount(), 0u);
    }
    // An endless line is skipped without being held, and a pipe is not waited on.
    RoutingTable longLine("R1");
    EXPECT_FALSE(longLine.ReadRTData(dir.Write(
        "long", "ALG\tDestIP\tMask\tAdminDist\tMetric\tForward\tNextHopIP\tNextHop\n" +
                    std::string(200000, 'x') + "\nConnected\t10.0.0.0\t255.0.0.0\t0\t0\te0\t\t\n")));
    // The row after the overlong line is still loaded, though the result is false.
    EXPECT_EQ(longLine.GetRTEntryCount(), 1u);
    const std::string pipe = dir.File("pipe");
    // Nothing opens the pipe for writing, so a blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& notAFile : {pipe, dir.Path()}) {
        RoutingTable table("R1");
        EXPECT_FALSE(table.ReadRTData(notAFile));
    }
    RoutingTable table("R1");
    EXPECT_FALSE(table.ReadRTData(dir.File("missing")));
    EXPECT_FALSE(table.WriteRTData(dir.File("no/such/folder/R1$")));
}

TEST(RoutingTableTest, AlgorithmNamesRoundTrip) {
    for (auto [alg, flag] : {std::pair{ZT_RA_CONNECTED, 0},
                             {ZT_RA_STATIC, 0},
                             {ZT_RA_OSPF, 0},
                             {ZT_RA_OSPF, 3},
                             {ZT_RA_EIGRP, 1},
                             {ZT_RA_BGP, 0}}) {
        // Both start uninitialised; if the lookup fails, the assertion ends the test before they
        // are read.
        ZT_RoutingAlgorithm a;
        uint8_t f;
        ASSERT_TRUE(
            RoutingTable::GetAlgorithmTypeByName(RoutingTable::GetAlgorithmNameByType(alg, flag), a, f));
        EXPECT_EQ(a, alg);
        EXPECT_EQ(f, flag);
    }
    EXPECT_EQ(RoutingTable::GetAlgorithmNameByType(ZT_RA_CONNECTED, 0), "Connected");
    EXPECT_EQ(RoutingTable::GetAlgorithmNameByType(ZT_RA_UNKNOWN, 0), "Unknown");
}
